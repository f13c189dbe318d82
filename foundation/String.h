#pragma once

#include <cstdint>

// The one text type: an owned, zero-terminated byte string with a cached length and a
// recorded capacity. Growth is exact (length + 1 bytes), there is no shrinking, and bytes
// are compared as unsigned values; there is no notion of encoding.
//
// Invariant: Text() is never null. An empty String holds a one-byte buffer, so the first
// non-empty assignment replaces it.
class String {
public:
    String();
    String(const String& other);
    String(const char* text);  // NOLINT: implicit, texts and Strings are used interchangeably
    ~String();

    String& operator=(const String& other);
    String& operator=(const char* text);
    String& operator+=(const String& other);
    String& operator+=(const char* text);  // text must not be null

    const char* Text() const { return text_; }
    uint32_t Length() const { return length_; }
    uint32_t Capacity() const { return capacity_; }
    bool IsEmpty() const { return length_ == 0; }

    // Makes room for n bytes plus the terminator and returns the writable buffer; after
    // writing into it directly, call Truncate(-1). Do not keep the pointer past the next
    // operation that may grow the String.
    char* Reserve(uint32_t n);
    // Puts the terminator at index n (clamped to the buffer); n = -1 recomputes the length
    // from the text after a direct write through Reserve.
    void Truncate(int32_t n);
    // The first min(n, length) bytes; a negative n gives the empty String.
    String Left(int32_t n) const;
    // printf-style formatting that replaces the content. Arguments may point into this
    // String. Returns 0.
    int Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // -1, 0 or 1 by unsigned byte order; 0 when text is null.
    int Compare(const char* text) const;
    // As Compare after folding ASCII A-Z to a-z (locale-independent); 0 when text is null.
    int CompareNoCase(const char* text) const;
    // Byte-for-byte equality; false when text is null.
    bool Equals(const char* text) const;
    bool Equals(const String& other) const;

private:
    void AssignBytes(const char* bytes, uint32_t count);
    void AppendBytes(const char* bytes, uint32_t count, uint32_t requiredCapacity);
    void ResetToEmpty();

    char* text_;
    uint32_t length_;
    uint32_t capacity_;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);

inline bool operator==(const String& a, const String& b) { return a.Equals(b); }
inline bool operator==(const String& a, const char* b) { return a.Equals(b); }
