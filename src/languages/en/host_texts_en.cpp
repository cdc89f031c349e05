// SPDX-License-Identifier: GPL-3.0-or-later
// What kibo says to the grown-ups, in English (host_texts.h).
#include "languages/host_texts.h"

namespace kibo {
namespace {

// Holds the English wording of the command-line help, the option and settings faults, the file and
// folder faults, the print notices and the start fault box in one constant, which the rest of the
// program reaches through HOST_TEXTS. The marks %1, %2 and %3 stand for values put in later, so a
// rewording may move them but must keep each one. Neighbouring literals join with nothing between
// them, so every line break and every space at a join is written out. In the printer help, text
// starts at column 14: "pdf[:FOLDER]" is 12 characters plus 2 spaces, "raw:FILE" is 8 plus 6.
constexpr HostTexts ENGLISH{
    .help =
        {
            .about = "%1: write stories in BIG or little letters, for young children.\n"
                     "The options set up the computer Kibo runs on; a child never needs one.",
            .usage_label = "usage",
            .options_label = "OPTIONS",
            .options_heading = "Options",
            .dir_value = "DIR",
            .printer_value = "PRINTER",
            .file_value = "FILE",
            .number_value = "N",
            .dir = "the folder that holds the story files (default: Kibo\n"
                   "in the documents folder); made when it is not there",
            .printer = "pdf[:FOLDER]  each print a PDF in FOLDER (default:\n"
                       "              the story folder); the default\n"
                       "cups[:QUEUE]  each print also sent to a CUPS queue\n"
                       "              (default: the default queue)\n"
                       "raw:FILE      the printer's bytes appended to FILE\n"
                       "none          no printer is plugged in",
            .paper = "the printer's paper (default: the computer's, from\n"
                     "/etc/papersize or the locale, else letter)",
            .open_prints = "open each finished print with the desktop's viewer",
            .mute = "no sound",
            .scale = "the window starts N times the screen's size\n(default %1)",
            .fullscreen = "start in full screen (Alt+Enter or F11 switches)",
            .renderer = "how the window is drawn: surface (by the program,\n"
                        "only what changed; no graphics driver), gpu (SDL's\n"
                        "accelerated renderer), auto (the surface where the\n"
                        "window system offers one; the default)",
            .kiosk = "for a classroom: full screen, and only QUIT ends Kibo\n"
                     "(the window's close button and Alt+F4 do nothing;\n"
                     "SIGTERM still saves and ends it)",
            .config = "the settings file to read in place of the user's\n"
                      "(see below); with --headless, the only one read",
            .from_desktop = "started from the desktop's menu (the launcher says\n"
                            "it): a fault at the start is also shown in a box",
            .headless = "run without a window on a virtual clock, driven by\na script",
            .script = "headless: the script of keys and looks",
            .start_ticks = "headless: the time of day at start, in clock ticks\n(default 08:00)",
            .help = "print this help and end",
            .version = "print the program's name and version and end",
            .footer = "Settings for every start: all of the options above but --headless, --script,\n"
                      "--start-ticks, --config and --from-desktop can also be set in a settings\n"
                      "file, one 'name = value' a line (dir = ~/Stories, kiosk = true), # for\n"
                      "comments. Two files are read, in this order:\n"
                      "  /etc/xdg/kibo/kibo.conf (the first kibo/kibo.conf of $XDG_CONFIG_DIRS),\n"
                      "    the computer's, for every user: a school's settings;\n"
                      "  $XDG_CONFIG_HOME/kibo/kibo.conf, else ~/.config/kibo/kibo.conf (or the\n"
                      "    file --config names), the user's own, which wins over the first.\n"
                      "The command line wins over both; a switch takes =false to turn off what a\n"
                      "file turns on (--kiosk=false). --headless reads only the file --config names.\n",
        },
    .needs =
        {
            .value = "needs a value",
            .switch_value = "needs true or false",
            .paper = "needs letter or a4",
            .scale = "needs a number from 1 to 16",
            .renderer = "needs auto, gpu or surface",
            .tick = "needs a tick of the day (0 to %1)",
        },
    .options =
        {
            .unknown_option = "unknown option %1 (see --help)",
            .unknown_setting = "unknown setting '%1' (see --help)",
            .command_line_only = "%1 is for the command line only",
            .tilde_without_home = "starts with ~, and HOME is not set",
            .needs_full_path = "needs a full path (/... or ~/...)",
            .no_such_file = "cannot read it: no such file",
            .headless_needs_script = "--headless needs --script FILE",
            .script_needs_headless = "--script goes with --headless",
            .ticks_need_headless = "--start-ticks goes with --headless",
            .open_prints_with_kiosk = "--open-prints cannot go with --kiosk: each print's viewer would open over the kiosk",
            .not_a_setting = "not a 'name = value' line",
            .quote_not_closed = "the quote is not closed",
            .after_quote = "only a comment can follow the closing quote",
            .control_character = "a control character in the line",
            .set_already = "%1 is set already, on line %2",
        },
    .files =
        {
            .settings_file = "settings file",
            .script_file = "script file",
            .folder_not = "a folder, not a %1",
            .device_not = "a device, not a %1",
            .not_regular = "not a regular file",
            .larger_than = "larger than %1",
            .cannot_read = "cannot read it: %1",
        },
    .folders =
        {
            .no_home = "HOME is not set, so there is no documents folder to keep the stories in (name a folder with "
                       "--dir)",
            .home_missing = "the home folder %1 is not there (name a story folder with --dir)",
            .not_a_folder = "not a folder",
            .default_not_a_folder = "not a folder (move it away, or name another story folder with --dir)",
            .link_to_nowhere = "a link that leads nowhere (%1)",
            .cannot_make_in = "no such folder, nor %1 to make it in",
            .no_display = "no display to open a window on (use --headless for tests)",
        },
    .prints =
        {
            .one_page = "1 page",
            .pages = "%1 pages",
            .printed = "printed %1: %2",
            .sent = "%1, sent to %2 as job %3",
            .default_printer = "the default printer",
            .named_printer = "printer %1",
            .notice_summary = "Kibo printed a story",
            .notice_body = "%1, %2, in %3",
            .notice_sent = "Sent to %1 as job %2.",
            .failed_summary = "Kibo could not print",
            .open = "Open",
        },
    .start_fault_title = "Kibo cannot start",
    .start_fault_button = "OK",
};

}  // namespace

// The reference can be seen by other source files, while ENGLISH itself stays private to this one.
// The Spanish set defines the same name, so a program links exactly one of the two. It is bound to
// a constexpr object and is therefore ready before any start-up code runs. Some numbers in the set
// are plain words, such as "from 1 to 16" for the scale and "default 08:00" for the start time:
// whoever changes those limits must change the wording in both languages. The two file names fit
// after "a", as in "a folder, not a settings file".
const HostTexts& HOST_TEXTS = ENGLISH;

}  // namespace kibo
