// SPDX-License-Identifier: GPL-3.0-or-later
// What the host says to the grown-ups, in the build's language: its --help,
// the faults that stop it at the start (on standard error, and in a message
// box when it was started from the desktop's menu), and the line and the
// desktop notice after each print. Plain UTF-8, for a terminal or the
// desktop, unlike the program's own texts (language.h), which the PC draws.
//
// A text may hold %1, %2... where the host puts a value (a file, a number);
// each says which. Option names (--dir), setting names (dir) and their words
// (letter, a4, true) are the same in every language.
#pragma once

namespace kibo {

struct HostTexts {
    // --help: the lines above the options' table, the table's headings and
    // value names, each option's lines, and the lines below it.
    struct Help {
        const char* about;  // %1 the program
        const char* usage_label;
        const char* options_label;    // in the usage line: [OPTIONS]
        const char* options_heading;  // above the table
        const char* dir_value, *printer_value, *file_value, *number_value;
        const char* dir, *printer, *paper, *open_prints, *mute;
        const char* scale;  // %1 the default scale
        const char* fullscreen, *renderer, *kiosk, *config, *from_desktop;
        const char* headless, *script, *start_ticks, *help, *version;
        const char* footer;  // where the settings files are read
    } help;

    // A value an option or a setting refuses: "--scale needs ...".
    struct Needs {
        const char* value, *switch_value, *paper, *scale, *renderer;
        const char* tick;  // %1 the last tick of the day
    } needs;

    // The command line and the settings files.
    struct Options {
        const char* unknown_option;     // %1 the word
        const char* unknown_setting;    // %1 the name
        const char* command_line_only;  // %1 the name
        const char* tilde_without_home, *needs_full_path;
        const char* no_such_file;
        const char* headless_needs_script, *script_needs_headless, *ticks_need_headless;
        const char* open_prints_with_kiosk;
        // A line of a settings file that is not understood.
        const char* not_a_setting, *quote_not_closed, *after_quote, *control_character;
        const char* set_already;  // %1 the name, %2 the line it was set on
    } options;

    // A file Kibo reads (a settings file, a script) that it cannot.
    struct Files {
        const char* settings_file, *script_file;  // what such a file is called
        const char* folder_not;                   // %1 what the file should be
        const char* device_not;                   // %1 the same
        const char* not_regular;
        const char* larger_than;  // %1 the limit (64 KiB)
        const char* cannot_read;  // %1 the system's reason
    } files;

    // The story folder, and the window.
    struct Folders {
        const char* no_home;
        const char* home_missing;  // %1 the home folder
        const char* not_a_folder;
        const char* default_not_a_folder;  // the default folder's place holds a file
        const char* link_to_nowhere;       // %1 the system's reason
        const char* cannot_make_in;        // %1 the folder it would be made in
        const char* no_display;
    } folders;

    // After each print: the line on standard error and the desktop notice.
    struct Prints {
        const char* one_page;
        const char* pages;    // %1 how many (2 or more)
        const char* printed;  // %1 the pages, %2 the PDF (its full path)
        const char* sent;     // %1 that line, %2 the printer, %3 the CUPS job
        const char* default_printer;
        const char* named_printer;  // %1 the CUPS queue
        const char* notice_summary;
        const char* notice_body;   // %1 the PDF's name, %2 the pages, %3 its folder
        const char* notice_sent;   // %1 the printer, %2 the job
        const char* failed_summary;
        const char* open;  // the notice's action
    } prints;

    // The message box of a fault at the start: its title and its button.
    const char* start_fault_title;
    const char* start_fault_button;
};

// The set this build was made with (defined once in each language library).
extern const HostTexts& HOST_TEXTS;

}  // namespace kibo
