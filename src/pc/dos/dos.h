// DOS services (interrupt 21h) on one host directory, the DOS current
// directory. Names are ASCIIZ DOS names; results carry the DOS error codes.
#pragma once

#include <cstdint>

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

// File attributes.
constexpr uint16_t ATTR_READ_ONLY = 0x01;
constexpr uint16_t ATTR_HIDDEN = 0x02;
constexpr uint16_t ATTR_SYSTEM = 0x04;
constexpr uint16_t ATTR_DIRECTORY = 0x10;
constexpr uint16_t ATTR_ARCHIVE = 0x20;

// Offsets in the find data block in the transfer area.
constexpr uint16_t FIND_ATTRIBUTE = 0x15;
constexpr uint16_t FIND_SIZE = 0x1A;
constexpr uint16_t FIND_NAME = 0x1E;

FarPtr get_transfer_address(Machine& m);                                   // 2Fh
DosResult create_file(Machine& m, const char* name, uint16_t attributes);  // 3Ch -> handle
DosResult open_file(Machine& m, const char* name, uint8_t access_mode);    // 3Dh -> handle
DosResult close_file(Machine& m, uint16_t handle);                         // 3Eh
DosResult read_file(Machine& m, uint16_t handle, uint8_t* buffer, uint16_t count);         // 3Fh -> read
DosResult write_file(Machine& m, uint16_t handle, const uint8_t* buffer, uint16_t count);  // 40h -> written
DosResult delete_file(Machine& m, const char* name);                       // 41h
DosResult find_first(Machine& m, const char* pattern, uint16_t attributes);  // 4Eh
DosResult find_next(Machine& m);                                           // 4Fh

// 4Ch: end the program with an exit code. Records the code; the program then
// returns from its entry point with it.
void terminate(Machine& m, uint8_t exit_code);

}  // namespace pc::dos
