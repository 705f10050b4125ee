/*
 * Converts text between UTF-8 and CP932 with iconv, keeping one descriptor per thread and
 * direction so no conversion state is shared between threads. Run resets the descriptor, converts
 * into a buffer it grows as needed, and replaces each unconvertible sequence with '?', asking a
 * per-encoding function how many input bytes to skip. The field helpers measure, pad and trim
 * CP932 bytes without splitting a double-byte character.
 */
#include "base/text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace tav {
namespace {

// One conversion descriptor per thread and direction, opened on first use.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`; an input sequence that cannot be converted is replaced
    // by '?' and skipped by `skip` bytes.
    std::string Run(std::string_view in, std::size_t (*skip)(std::string_view)) {
        std::string out;
        // When iconv_open failed, the input comes back unconverted.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return std::string(in);
        // Clears any shift state left by this thread's previous call.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        std::size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            std::size_t dstLeft = out.size() - used;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            // Counted before any resize, since `dst` points into the buffer as it was.
            used = out.size() - dstLeft;
            if (r != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: replace the offending sequence.
            std::size_t n = skip(std::string_view(src, srcLeft));
            src += n;
            srcLeft -= n;
            if (used == out.size()) out.resize(out.size() * 2);
            out[used++] = '?';
            // Resetting after a replaced sequence lets conversion restart at the next character.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

  private:
    iconv_t cd_;
};

std::size_t SkipUtf8(std::string_view s) {
    unsigned char b = static_cast<unsigned char>(s[0]);
    // The lead byte gives the expected length; a stray continuation byte or an invalid lead counts
    // as one byte.
    std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    std::size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::size_t SkipCp932(std::string_view s) {
    // A lead byte at the very end is skipped alone.
    return IsCp932LeadByte(static_cast<unsigned char>(s[0])) && s.size() >= 2 ? 2 : 1;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Run(utf8, SkipUtf8);
}

std::string Cp932ToUtf8(std::string_view cp932) {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Run(cp932, SkipCp932);
}

std::size_t Cp932FitLength(std::string_view cp932, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < cp932.size()) {
        std::size_t step = IsCp932LeadByte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
        // With "a", a two-byte character and maxBytes 2, `i` stops at 1; a lone lead byte at the
        // end of the text is never counted.
        if (i + step > maxBytes || i + step > cp932.size()) break;
        i += step;
    }
    return i;
}

void PadCopy(char* field, std::size_t n, std::string_view cp932) {
    std::size_t len = Cp932FitLength(cp932, n);
    std::memcpy(field, cp932.data(), len);
    std::memset(field + len, ' ', n - len);
    // Writes index n, hence the n + 1 bytes the field must hold.
    field[n] = '\0';
}

std::string_view FieldText(const char* field, std::size_t size) {
    std::size_t len = 0;
    while (len < size && field[len] != '\0') ++len;
    return std::string_view(field, len);
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace tav
