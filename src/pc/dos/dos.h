// SPDX-License-Identifier: GPL-3.0-or-later
// DOS services (interrupt 21h) on one host directory, the DOS current
// directory. Names are ASCIIZ DOS 8.3 names without drive or path; results
// carry the DOS error codes.
//
// How the host directory behaves as a DOS directory:
// - DOS names match host entries case-insensitively; a new file gets the
//   upper-case name. Host entries whose names are not 8.3 names (hidden ones
//   with a leading '.' among them) do not exist for DOS.
// - The host directory is opened once, when the machine starts, and every
//   call works on what was opened then: renaming the folder, or putting a
//   link to another one in its place, leads nowhere else. Once the folder is
//   removed, every call reports 03h.
// - A name with a drive, a separator, "." or ".." is refused with 03h; any
//   other string that is not an 8.3 name with 02h (03h for create).
// - Only regular files are files: an entry that is a link (to anything, or
//   to nothing), a directory or a device is never opened, created over or
//   deleted (05h), and a search for files does not find it.
// - Create writes to a hidden temporary file, locked while it is open; the
//   bytes written go to it in one write at close (a file larger than 32 KiB
//   as the writes fill that), and close puts it in place of the old file in
//   one step, or, when a write failed or was short, removes it, keeps the old
//   file and reports 1Dh. Temporary files whose lock is free are those of
//   saves that never finished: the machine's start removes them.
// - Close never puts a created file over one that changed on the host since
//   the program read it, or that came since the program found no file of
//   that name (known_files.h): the file stays as it is and close reports
//   20h.
// - A file whose mode has no write bit is read-only (attribute 01h) and one
//   with no read bit cannot be opened, whoever runs the program.
// - Handles are 5 to 19 (04h when all are taken); 0 to 4, the standard
//   devices, are not files of this directory and report 06h.
// - Find first and find next give the entries in the host directory's order.
//   Find first that matches nothing reports 12h, as find next does.
#pragma once

#include <cstdint>
#include <string>

#include "pc/host_files.h"
#include "pc/memory.h"
#include "pc/types.h"

namespace pc::dos {

// DOS error codes the services report.
constexpr uint16_t ERROR_INVALID_FUNCTION = 0x01;
constexpr uint16_t ERROR_FILE_NOT_FOUND = 0x02;
constexpr uint16_t ERROR_PATH_NOT_FOUND = 0x03;
constexpr uint16_t ERROR_TOO_MANY_OPEN_FILES = 0x04;
constexpr uint16_t ERROR_ACCESS_DENIED = 0x05;
constexpr uint16_t ERROR_INVALID_HANDLE = 0x06;
constexpr uint16_t ERROR_INVALID_ACCESS = 0x0C;
constexpr uint16_t ERROR_NO_MORE_FILES = 0x12;
constexpr uint16_t ERROR_WRITE_FAULT = 0x1D;
constexpr uint16_t ERROR_READ_FAULT = 0x1E;
// The file changed on the host since the program saw it: another program
// has it, and it is left as it is.
constexpr uint16_t ERROR_SHARING_VIOLATION = 0x20;

// File attributes.
constexpr uint16_t ATTR_READ_ONLY = 0x01;
constexpr uint16_t ATTR_HIDDEN = 0x02;
constexpr uint16_t ATTR_SYSTEM = 0x04;
constexpr uint16_t ATTR_VOLUME_LABEL = 0x08;
constexpr uint16_t ATTR_DIRECTORY = 0x10;
constexpr uint16_t ATTR_ARCHIVE = 0x20;

// The transfer area: the second half of the program's segment.
constexpr uint16_t PROGRAM_SEGMENT = memory::PROGRAM_SEGMENT;
constexpr uint16_t TRANSFER_AREA_OFFSET = 0x80;

// Offsets in the find data block in the transfer area. The bytes before
// FIND_ATTRIBUTE are DOS's own; the search state is kept in DosState.
constexpr uint16_t FIND_ATTRIBUTE = 0x15;
constexpr uint16_t FIND_TIME = 0x16;
constexpr uint16_t FIND_DATE = 0x18;
constexpr uint16_t FIND_SIZE = 0x1A;
constexpr uint16_t FIND_NAME = 0x1E;
constexpr uint16_t FIND_NAME_BYTES = 13;  // "NAME.EXT" and a zero byte

FarPtr get_transfer_address(Machine& m);                                   // 2Fh
DosResult create_file(Machine& m, const char* name, uint16_t attributes);  // 3Ch -> handle
DosResult open_file(Machine& m, const char* name, uint8_t access_mode);    // 3Dh -> handle
DosResult close_file(Machine& m, uint16_t handle);                         // 3Eh
DosResult read_file(Machine& m, uint16_t handle, uint8_t* buffer, uint16_t count);         // 3Fh -> read
DosResult write_file(Machine& m, uint16_t handle, const uint8_t* buffer, uint16_t count);  // 40h -> written
DosResult delete_file(Machine& m, const char* name);                       // 41h
DosResult find_first(Machine& m, const char* pattern, uint16_t attributes);  // 4Eh
DosResult find_next(Machine& m);                                           // 4Fh

// The start of DOS on a machine: the host directory that is the current
// directory is opened on the host's file system (a failure shows in every
// later call), and the temporary files of saves that never finished are
// removed.
void open_current_directory(Machine& m, HostFiles& files, const std::string& directory);

// The end of DOS with the machine: files still open are given up (a created
// file's old version stays) and the folder is closed.
void abandon_files(Machine& m);

// 4Ch: end the program with an exit code. Closes every open file as DOS does
// (a created file is put in place), records the code and marks the program
// terminated; the program then returns from its entry point with it.
void terminate(Machine& m, uint8_t exit_code);

// The exit code the program ended with (after terminate).
uint8_t exit_code(const Machine& m);

// Closes every open handle, as ending the program does.
void close_all_files(Machine& m);

}  // namespace pc::dos
