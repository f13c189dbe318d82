/*
 * A text class that owns one heap buffer. text_ is never null between calls, capacity_ counts the
 * terminator's byte, and length_ stays below capacity_. Assignment and appending go through
 * AssignBytes and AppendBytes, which reuse the buffer when it is large enough. Code that writes
 * into the buffer directly calls Reserve first and Truncate afterwards, so that length_ matches
 * the text again.
 */
#include "foundation/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kFormatMinimumCapacity = 256;

char* NewEmptyBuffer() {
    char* buffer = new char[1];
    buffer[0] = '\0';
    return buffer;
}

// strcmp promises only the sign of its result, so Compare reduces it to -1, 0 or 1.
int Sign(int value) { return (value > 0) - (value < 0); }

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

}  // namespace

String::String() : text_(NewEmptyBuffer()), length_(0), capacity_(1) {}

// Copies up to the first zero byte and takes only the capacity that needs, not the capacity of
// other.
String::String(const String& other) : String(other.text_) {}

// Delegating to String() first gives AssignBytes a valid buffer to reuse or free; null yields an
// empty text.
String::String(const char* text) : String() {
    if (text != nullptr) AssignBytes(text, static_cast<uint32_t>(std::strlen(text)));
}

String::~String() {
    delete[] text_;
    length_ = 0;
    capacity_ = 0;
}

String& String::operator=(const String& other) {
    AssignBytes(other.text_, other.length_);
    return *this;
}

String& String::operator=(const char* text) {
    if (text == nullptr) {
        ResetToEmpty();
        return *this;
    }
    AssignBytes(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

String& String::operator+=(const String& other) {
    // Grows only when the joint text and its terminator do not fit.
    AppendBytes(other.text_, other.length_, length_ + other.length_ + 1);
    return *this;
}

String& String::operator+=(const char* text) {
    // Grows already when the joint text and its terminator fill the buffer exactly.
    const auto count = static_cast<uint32_t>(std::strlen(text));
    // Appending "de" to "abc" in 6 bytes asks for 7 and so reallocates, while the String overload
    // asks for 6 and keeps the buffer. text must not be null.
    AppendBytes(text, count, length_ + count + 2);
    return *this;
}

// The source may point into this String's own buffer: it is read before the old buffer
// is freed, and copied with memmove when the buffer is kept.
void String::AssignBytes(const char* bytes, uint32_t count) {
    if (count >= capacity_) {
        char* buffer = new char[count + 1];
        std::memcpy(buffer, bytes, count);
        delete[] text_;
        text_ = buffer;
        capacity_ = count + 1;
    } else {
        std::memmove(text_, bytes, count);
    }
    text_[count] = '\0';
    length_ = count;
}

// Grows to exactly the joint length + 1 when the capacity is below requiredCapacity.
void String::AppendBytes(const char* bytes, uint32_t count, uint32_t requiredCapacity) {
    const uint32_t joint = length_ + count;
    if (capacity_ < requiredCapacity) {
        char* buffer = new char[joint + 1];
        std::memcpy(buffer, text_, length_);
        std::memcpy(buffer + length_, bytes, count);
        delete[] text_;
        text_ = buffer;
        capacity_ = joint + 1;
    } else {
        // For s += s the source is the start of this same buffer; the terminator is written only
        // after the copy.
        std::memmove(text_ + length_, bytes, count);
    }
    text_[joint] = '\0';
    length_ = joint;
}

// Gives the storage back, unlike Truncate(0), which keeps the capacity.
void String::ResetToEmpty() {
    delete[] text_;
    text_ = NewEmptyBuffer();
    length_ = 0;
    capacity_ = 1;
}

char* String::Reserve(uint32_t n) {
    // Room for n characters needs n + 1 bytes. The buffer never shrinks here, and the returned
    // pointer holds only until the next reallocation.
    if (capacity_ > n) return text_;
    char* buffer = new char[n + 1];
    std::memcpy(buffer, text_, length_ + 1);
    delete[] text_;
    text_ = buffer;
    capacity_ = n + 1;
    return text_;
}

void String::Truncate(int32_t n) {
    if (n == -1) {
        text_[capacity_ - 1] = '\0';  // a direct write may have filled the whole buffer
        length_ = static_cast<uint32_t>(std::strlen(text_));
        return;
    }
    // The limit is the capacity, not the present length, so a caller that wrote n bytes directly
    // can set a longer length. Negative values other than -1 empty the text.
    const uint32_t at = std::min<uint32_t>(static_cast<uint32_t>(std::max(n, 0)), capacity_ - 1);
    text_[at] = '\0';
    length_ = at;
}

String String::Left(int32_t n) const {
    String left;
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(std::max(n, 0)), length_);
    if (count > 0) left.AssignBytes(text_, count);
    return left;
}

int String::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring pass uses up its argument list, so it runs on a copy and args remains for the
    // real pass.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A formatting error, reported as a negative count, leaves an empty text; the return value is
    // 0 even then.
    const uint32_t count = needed > 0 ? static_cast<uint32_t>(needed) : 0;

    // Formatted into a fresh buffer, then swapped in, so arguments may point into this String.
    const uint32_t capacity = std::max({capacity_, kFormatMinimumCapacity, count + 1});
    char* buffer = new char[capacity];
    buffer[0] = '\0';
    if (needed > 0) std::vsnprintf(buffer, capacity, format, args);
    va_end(args);
    delete[] text_;
    text_ = buffer;
    capacity_ = capacity;
    length_ = count;
    return 0;
}

int String::Compare(const char* text) const {
    // Null gives 0, the same as equal text; Equals tells the two apart.
    if (text == nullptr) return 0;
    return Sign(std::strcmp(text_, text));  // strcmp compares as unsigned char
}

int String::CompareNoCase(const char* text) const {
    if (text == nullptr) return 0;
    const auto* a = reinterpret_cast<const unsigned char*>(text_);
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    for (;; ++a, ++b) {
        const unsigned char fa = FoldAscii(*a);
        const unsigned char fb = FoldAscii(*b);
        // The terminator is below every other byte, so a text that is a prefix of the other sorts
        // first: "ab" against "ABC" gives -1.
        if (fa != fb) return fa < fb ? -1 : 1;
        if (fa == '\0') return 0;
    }
}

bool String::Equals(const char* text) const { return text != nullptr && std::strcmp(text_, text) == 0; }

bool String::Equals(const String& other) const {
    // Equal lengths are established first, so memcmp stays within both buffers.
    return length_ == other.length_ && std::memcmp(text_, other.text_, length_) == 0;
}

String operator+(const String& a, const String& b) {
    String joined(a);
    joined += b;
    return joined;
}

String operator+(const String& a, const char* b) {
    String joined(a);
    joined += b;
    return joined;
}

String operator+(const char* a, const String& b) {
    String joined(a);
    joined += b;
    return joined;
}
