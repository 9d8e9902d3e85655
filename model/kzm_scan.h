// kzm_scan.h -- reads the numbers of a .kzm record (and param.txt's %f) exactly as the C library's wide scanf would
#pragma once

// Each reader starts at text, skips leading white space like %f / %d, and on success stores
// the number and moves text past the characters that scanf consumes. On a mismatch it
// returns false and touches neither. A NUL character ends the text, as in C.
bool ScanFloat(const wchar_t*& text, float& value);  // "%f"
bool ScanInt(const wchar_t*& text, int& value);      // "%d"

// One field of a comma-separated record: exactly one of the two targets is set.
struct ScanField {
    float* number = nullptr;
    int* integer = nullptr;
};

// Matches text against "%f,%d,..." with one conversion per field: every comma must follow its
// number directly, and reading stops at the first mismatch. Fields not reached keep their
// values. Returns the number of fields stored.
int ScanRecord(const wchar_t* text, const ScanField* fields, int fieldCount);

// Matches a literal prefix character by character, as a scanf pattern does; moves text past it.
bool ScanLiteral(const wchar_t*& text, const wchar_t* literal);
