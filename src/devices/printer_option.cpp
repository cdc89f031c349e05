// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the printer option and making its device. Faults a parent can fix
// before the program starts (no such folder, an unknown form) are reported
// here; those that come later reach the child as a printer not on line.
#include "devices/printer_option.h"

#include <filesystem>

#include "devices/printer/dot_matrix_printer.h"
#include "devices/raw_printer.h"

namespace devices {
namespace {

// The part after "NAME:", or nothing when `option` is not NAME or NAME:VALUE.
std::optional<std::string> value_of(std::string_view option, std::string_view name) {
    if (option == name) return std::string();
    if (option.size() > name.size() + 1 && option.substr(0, name.size()) == name && option[name.size()] == ':')
        return std::string(option.substr(name.size() + 1));
    return std::nullopt;
}

PrinterChoice dot_matrix(const std::string& folder, bool to_cups, const std::string& queue,
                         const PrinterSetup& setup) {
    printer::PrinterSettings settings;
    settings.folder = folder;
    settings.paper = setup.paper;
    settings.open_prints = setup.open_prints;
    settings.to_cups = to_cups;
    settings.cups_queue = queue;
    settings.report = setup.report;
    settings.virtual_clock = setup.virtual_clock;
    settings.printed = setup.printed;
    PrinterChoice choice;
    choice.device = printer::DotMatrixPrinter::open(std::move(settings), choice.error);
    return choice;
}

PrinterChoice raw_file(const std::string& path, const PrinterSetup& setup) {
    PrinterChoice choice;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        choice.error = "no folder " + folder.string() + " for the printer file";
    } else if (std::filesystem::is_directory(path, ec)) {
        choice.error = path + " is a folder";
    } else {
        choice.device = std::make_unique<RawPrinter>(path, setup.report);
    }
    return choice;
}

}  // namespace

PrinterChoice open_printer(std::string_view option, const PrinterSetup& setup) {
    if (option == "none") return {};
    if (auto folder = value_of(option, "pdf"))
        return dot_matrix(folder->empty() ? setup.story_folder : *folder, false, {}, setup);
    if (auto queue = cups_queue_of(option)) return dot_matrix(setup.story_folder, true, *queue, setup);
    if (auto file = value_of(option, "raw"); file && !file->empty()) return raw_file(*file, setup);
    PrinterChoice choice;
    choice.error = "unknown printer \"" + std::string(option) + "\" (use pdf[:FOLDER], cups[:QUEUE], raw:FILE or none)";
    return choice;
}

std::optional<std::string> cups_queue_of(std::string_view option) { return value_of(option, "cups"); }

std::optional<printer::Paper> paper_named(std::string_view name) {
    if (name == "letter") return printer::Paper::Letter;
    if (name == "a4") return printer::Paper::A4;
    return std::nullopt;
}

}  // namespace devices
