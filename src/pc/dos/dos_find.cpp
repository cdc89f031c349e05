// SPDX-License-Identifier: GPL-3.0-or-later
// Find first and find next: the entries of the host directory that match a
// pattern and an attribute mask, one at a time, in the directory's own order,
// each published as a find data block in the transfer area.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "pc/dos/dos.h"
#include "pc/dos/host_directory.h"
#include "pc/machine.h"

namespace pc::dos {
namespace {

struct DosStamp {
    uint16_t time = 0;  // hours << 11 | minutes << 5 | seconds / 2
    uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day
};

constexpr int FIRST_YEAR = 1980;
constexpr int LAST_YEAR = FIRST_YEAR + 127;  // the date's 7 bits of year

// A file time in local time as a DOS directory entry packs it. Times outside
// the years DOS can hold stick to the first or the last moment it can.
DosStamp dos_stamp(time_t seconds) {
    struct tm t {};
    if (!localtime_r(&seconds, &t)) return DosStamp{0, (1 << 5) | 1};
    int year = t.tm_year + 1900;
    if (year < FIRST_YEAR) return DosStamp{0, (1 << 5) | 1};
    if (year > LAST_YEAR) return DosStamp{(23 << 11) | (59 << 5) | 29, (127 << 9) | (12 << 5) | 31};
    int second = std::min(t.tm_sec, 59);  // a leap second
    return DosStamp{uint16_t((t.tm_hour << 11) | (t.tm_min << 5) | (second / 2)),
                    uint16_t(((year - FIRST_YEAR) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday)};
}

void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}

// The attribute byte DOS gives the entry, or false when the mask leaves it
// out. Ordinary files, read-only ones included, are always found;
// directories only when asked for; anything else on the host (links among
// them) never.
bool attribute_for(const EntryInfo& info, uint16_t mask, uint8_t& attribute) {
    if (info.kind == EntryKind::Folder) {
        attribute = ATTR_DIRECTORY;
        return (mask & ATTR_DIRECTORY) != 0;
    }
    if (info.kind != EntryKind::Regular) return false;
    attribute = uint8_t(ATTR_ARCHIVE | (is_read_only(info.permissions) ? ATTR_READ_ONLY : 0));
    return true;
}

void publish(Machine& m, const NameField& name, const EntryInfo& info, uint8_t attribute) {
    uint8_t* block = m.psp.data() + TRANSFER_AREA_OFFSET;
    std::fill(block, block + FIND_ATTRIBUTE, uint8_t(0));
    block[FIND_ATTRIBUTE] = attribute;
    DosStamp stamp = dos_stamp(time_t(info.modified_s));
    put16(block + FIND_TIME, stamp.time);
    put16(block + FIND_DATE, stamp.date);
    uint64_t size = info.kind == EntryKind::Regular ? info.size_bytes : 0;
    put32(block + FIND_SIZE, uint32_t(std::min<uint64_t>(size, UINT32_MAX)));
    std::string text = dotted_name(name);
    std::fill(block + FIND_NAME, block + FIND_NAME + FIND_NAME_BYTES, uint8_t(0));
    std::memcpy(block + FIND_NAME, text.data(), text.size());
}

DosResult no_more_files(Machine& m) {
    m.dos.search = DosSearch{};
    return DosResult{true, ERROR_NO_MORE_FILES};
}

}  // namespace

DosResult find_first(Machine& m, const char* pattern, uint16_t attributes) {
    m.dos.search = DosSearch{};
    ParsedName parsed = parse_pattern(pattern ? pattern : "");
    if (parsed.check == NameCheck::Path) return DosResult{true, ERROR_PATH_NOT_FOUND};
    if (parsed.check != NameCheck::Valid) return DosResult{true, ERROR_FILE_NOT_FOUND};
    // A search for the volume label alone: the host directory has none.
    if (attributes == ATTR_VOLUME_LABEL) return no_more_files(m);

    std::vector<HostEntry> entries;
    uint16_t error = list_entries(m.dos.folder, entries);
    if (error != 0) return DosResult{true, error};
    DosSearch& search = m.dos.search;
    for (HostEntry& entry : entries) {
        if (field_matches(parsed.field, entry.field)) search.host_names.push_back(std::move(entry.host_name));
    }
    search.active = true;
    search.attributes = attributes;
    return find_next(m);
}

DosResult find_next(Machine& m) {
    DosSearch& search = m.dos.search;
    while (search.active && search.position < search.host_names.size()) {
        const std::string& host_name = search.host_names[search.position++];
        EntryInfo info;
        // An entry that went away since the search began is passed over; a
        // link is judged as itself, and so is never found.
        if (!entry_info(m.dos.folder, host_name, info)) continue;
        uint8_t attribute = 0;
        if (!attribute_for(info, search.attributes, attribute)) continue;
        publish(m, parse_name(host_name).field, info, attribute);
        return DosResult{false, 0};
    }
    return no_more_files(m);
}

}  // namespace pc::dos
