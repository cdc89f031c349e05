// SPDX-License-Identifier: GPL-3.0-or-later
// The table. Two usages share a scan code where one key of the PC stands in
// for two of today's keyboards: the key left of Enter on an ISO keyboard
// (usage 32h) is the US backslash key, and the browser names both "Backslash".
#include "host/keys/key_table.h"

namespace host::keys {
namespace {

// Finds a key by its usage number or by the browser's code string in one constant table, whose
// rows also give the scan code to send and the kind of key. Both lookups walk the rows from the
// top and return a copy of the first match, or nothing, so row order matters where a name appears
// twice. Nothing here changes at run time, so the lookups need no setup and no lock.
constexpr KeyKind T = KeyKind::Typewriter;
// DomKeyTranslator sends a press of these without the browser's character: Numpad7 goes out as
// scan code 47h alone, even when the event says "7".
constexpr KeyKind P = KeyKind::Keypad;
// When an event has no code, DomKeyTranslator accepts a row found by its key name only if it is of
// this kind.
constexpr KeyKind C = KeyKind::Control;

// Rows run in scan code order, first the plain codes and then the extended ones. A scan code alone
// does not name a key: 47h is Numpad7 when plain and Home when extended. Each usage appears once
// and must stay below 256, because DomKeyTranslator indexes its 256-bit sets with it; the highest
// is E7h. Of the two "Backslash" rows, usage 31h must stay first if lookups by name are to keep
// returning it.
constexpr KeyIdentity TABLE[] = {
    {0x29, "Escape", {0x01, false}, C},
    {0x1E, "Digit1", {0x02, false}, T}, {0x1F, "Digit2", {0x03, false}, T}, {0x20, "Digit3", {0x04, false}, T},
    {0x21, "Digit4", {0x05, false}, T}, {0x22, "Digit5", {0x06, false}, T}, {0x23, "Digit6", {0x07, false}, T},
    {0x24, "Digit7", {0x08, false}, T}, {0x25, "Digit8", {0x09, false}, T}, {0x26, "Digit9", {0x0A, false}, T},
    {0x27, "Digit0", {0x0B, false}, T}, {0x2D, "Minus", {0x0C, false}, T}, {0x2E, "Equal", {0x0D, false}, T},
    {0x2A, "Backspace", {0x0E, false}, C}, {0x2B, "Tab", {0x0F, false}, C},
    {0x14, "KeyQ", {0x10, false}, T}, {0x1A, "KeyW", {0x11, false}, T}, {0x08, "KeyE", {0x12, false}, T},
    {0x15, "KeyR", {0x13, false}, T}, {0x17, "KeyT", {0x14, false}, T}, {0x1C, "KeyY", {0x15, false}, T},
    {0x18, "KeyU", {0x16, false}, T}, {0x0C, "KeyI", {0x17, false}, T}, {0x12, "KeyO", {0x18, false}, T},
    {0x13, "KeyP", {0x19, false}, T}, {0x2F, "BracketLeft", {0x1A, false}, T},
    {0x30, "BracketRight", {0x1B, false}, T}, {0x28, "Enter", {0x1C, false}, C},
    {0xE0, "ControlLeft", {0x1D, false}, C},
    {0x04, "KeyA", {0x1E, false}, T}, {0x16, "KeyS", {0x1F, false}, T}, {0x07, "KeyD", {0x20, false}, T},
    {0x09, "KeyF", {0x21, false}, T}, {0x0A, "KeyG", {0x22, false}, T}, {0x0B, "KeyH", {0x23, false}, T},
    {0x0D, "KeyJ", {0x24, false}, T}, {0x0E, "KeyK", {0x25, false}, T}, {0x0F, "KeyL", {0x26, false}, T},
    {0x33, "Semicolon", {0x27, false}, T}, {0x34, "Quote", {0x28, false}, T},
    {0x35, "Backquote", {0x29, false}, T}, {0xE1, "ShiftLeft", {0x2A, false}, C},
    {0x31, "Backslash", {0x2B, false}, T}, {0x32, "Backslash", {0x2B, false}, T},
    {0x1D, "KeyZ", {0x2C, false}, T}, {0x1B, "KeyX", {0x2D, false}, T}, {0x06, "KeyC", {0x2E, false}, T},
    {0x19, "KeyV", {0x2F, false}, T}, {0x05, "KeyB", {0x30, false}, T}, {0x11, "KeyN", {0x31, false}, T},
    {0x10, "KeyM", {0x32, false}, T}, {0x36, "Comma", {0x33, false}, T}, {0x37, "Period", {0x34, false}, T},
    {0x38, "Slash", {0x35, false}, T}, {0xE5, "ShiftRight", {0x36, false}, C},
    {0x55, "NumpadMultiply", {0x37, false}, P}, {0xE2, "AltLeft", {0x38, false}, C},
    {0x2C, "Space", {0x39, false}, T}, {0x39, "CapsLock", {0x3A, false}, C},
    {0x3A, "F1", {0x3B, false}, C}, {0x3B, "F2", {0x3C, false}, C}, {0x3C, "F3", {0x3D, false}, C},
    {0x3D, "F4", {0x3E, false}, C}, {0x3E, "F5", {0x3F, false}, C}, {0x3F, "F6", {0x40, false}, C},
    {0x40, "F7", {0x41, false}, C}, {0x41, "F8", {0x42, false}, C}, {0x42, "F9", {0x43, false}, C},
    {0x43, "F10", {0x44, false}, C}, {0x53, "NumLock", {0x45, false}, C},
    {0x47, "ScrollLock", {0x46, false}, C},
    {0x5F, "Numpad7", {0x47, false}, P}, {0x60, "Numpad8", {0x48, false}, P}, {0x61, "Numpad9", {0x49, false}, P},
    {0x56, "NumpadSubtract", {0x4A, false}, P},
    {0x5C, "Numpad4", {0x4B, false}, P}, {0x5D, "Numpad5", {0x4C, false}, P}, {0x5E, "Numpad6", {0x4D, false}, P},
    {0x57, "NumpadAdd", {0x4E, false}, P},
    {0x59, "Numpad1", {0x4F, false}, P}, {0x5A, "Numpad2", {0x50, false}, P}, {0x5B, "Numpad3", {0x51, false}, P},
    {0x62, "Numpad0", {0x52, false}, P}, {0x63, "NumpadDecimal", {0x53, false}, P},
    {0x64, "IntlBackslash", {0x56, false}, T},
    {0x44, "F11", {0x57, false}, C}, {0x45, "F12", {0x58, false}, C},
    // The keys an enhanced keyboard added, sent after E0h.
    {0x58, "NumpadEnter", {0x1C, true}, P}, {0xE4, "ControlRight", {0x1D, true}, C},
    {0x54, "NumpadDivide", {0x35, true}, P}, {0x46, "PrintScreen", {0x37, true}, C},
    {0xE6, "AltRight", {0x38, true}, C},
    {0x4A, "Home", {0x47, true}, C}, {0x52, "ArrowUp", {0x48, true}, C}, {0x4B, "PageUp", {0x49, true}, C},
    {0x50, "ArrowLeft", {0x4B, true}, C}, {0x4F, "ArrowRight", {0x4D, true}, C}, {0x4D, "End", {0x4F, true}, C},
    {0x51, "ArrowDown", {0x50, true}, C}, {0x4E, "PageDown", {0x51, true}, C},
    {0x49, "Insert", {0x52, true}, C}, {0x4C, "Delete", {0x53, true}, C},
    {0xE3, "MetaLeft", {0x5B, true}, C}, {0xE7, "MetaRight", {0x5C, true}, C},
    {0x65, "ContextMenu", {0x5D, true}, C},
};

}  // namespace

// The span covers the static array, so it stays valid for the whole run.
// DomKeyTranslator::release_all walks it, and so releases held keys in row order.
std::span<const KeyIdentity> key_table() { return TABLE; }

// The only lookup that can return the second "Backslash" row: 32h finds it here, while its name
// finds 31h. Both carry scan code 2Bh.
std::optional<KeyIdentity> key_of_usage(uint16_t usage) {
    for (const KeyIdentity& k : TABLE)
        if (k.usage == usage) return k;
    return std::nullopt;
}

// The match is exact, including case. DomKeyTranslator also passes key names here: "ArrowLeft" is
// a code as well and is found, while "a" is not, as its row is called "KeyA".
std::optional<KeyIdentity> key_of_dom_code(std::string_view dom_code) {
    if (dom_code.empty()) return std::nullopt;
    for (const KeyIdentity& k : TABLE)
        if (k.dom_code == dom_code) return k;
    // An ordinary outcome, not a fault: DomKeyTranslator then tries the event as a plain
    // character.
    return std::nullopt;
}

}  // namespace host::keys
