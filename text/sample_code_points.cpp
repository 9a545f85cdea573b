// Turns the sample in the input box into the Unicode characters the model
// for all characters learns.
#include "sample_code_points.h"

#include "text/normalization_check.h"
#include "text/sample_bytes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifdef __WINDOWS__
#include <windows.h>
#else
#include <glib.h>
#endif

namespace
{

constexpr char32_t LAST_CODE_POINT = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// One bit per character of the Basic Multilingual Plane, where nearly every
// text's characters lie, so that the check reads one word per character.
using PlaneBits = std::array<std::uint64_t, 0x10000 / 64>;

constexpr PlaneBits MakeFirstPlaneBits()
{
    PlaneBits bits{};
    for (const CodePointRange& range : MAY_CHANGE_UNDER_NFC)
        for (char32_t c = range.first; c <= range.last && c <= 0xFFFF; ++c)
            bits[c / 64] |= std::uint64_t(1) << (c % 64);
    return bits;
}

constexpr PlaneBits FIRST_PLANE_MAY_CHANGE = MakeFirstPlaneBits();

bool MayChangeUnderNfc(char32_t c)
{
    if (c <= 0xFFFF)
        return (FIRST_PLANE_MAY_CHANGE[c / 64] >> (c % 64)) & 1;
    const auto* after = std::upper_bound(std::begin(MAY_CHANGE_UNDER_NFC), std::end(MAY_CHANGE_UNDER_NFC), c,
                                         [](char32_t value, const CodePointRange& range) {
                                             return value < range.first;
                                         });
    return after != std::begin(MAY_CHANGE_UNDER_NFC) && c <= std::prev(after)->last;
}

// Appends the NFC form of [begin, end), which holds no NUL, to out.
#ifdef __WINDOWS__
void AppendNormalized(const char32_t* begin, const char32_t* end, std::vector<char32_t>& out)
{
    std::wstring wide;
    wide.reserve(static_cast<std::size_t>(end - begin));
    for (const char32_t* at = begin; at != end; ++at)
    {
        char32_t c = *at;
        if (c > 0xFFFF)
        {
            c -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 + (c >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        }
        else
            wide += static_cast<wchar_t>(c);
    }
    // The first answer is an estimate; the system asks again when it was
    // short.
    std::wstring normalized;
    int size = NormalizeString(NormalizationC, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
    for (int tries = 0; size > 0 && tries < 10; ++tries)
    {
        normalized.resize(static_cast<std::size_t>(size));
        size = NormalizeString(NormalizationC, wide.data(), static_cast<int>(wide.size()),
                               &normalized[0], size);
        if (size > 0)
        {
            normalized.resize(static_cast<std::size_t>(size));
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            break;
        size = -size;
    }
    if (size <= 0)
    {
        // Cannot happen for the valid text Convert hands over; the text
        // is then learned as it stands.
        out.insert(out.end(), begin, end);
        return;
    }
    for (std::size_t i = 0; i < normalized.size(); ++i)
    {
        const auto unit = static_cast<char32_t>(normalized[i]);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < normalized.size())
        {
            const auto low = static_cast<char32_t>(normalized[++i]);
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        }
        else
            out.push_back(unit);
    }
}
#else
void AppendNormalized(const char32_t* begin, const char32_t* end, std::vector<char32_t>& out)
{
    glong written = 0;
    gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(begin), static_cast<glong>(end - begin),
                                 nullptr, &written, nullptr);
    gchar* normalized = utf8 ? g_utf8_normalize(utf8, written, G_NORMALIZE_NFC) : nullptr;
    glong count = 0;
    gunichar* characters = normalized ? g_utf8_to_ucs4_fast(normalized, -1, &count) : nullptr;
    if (characters)
        out.insert(out.end(), characters, characters + count);
    else
        out.insert(out.end(), begin, end); // cannot happen for valid text
    g_free(characters);
    g_free(normalized);
    g_free(utf8);
}
#endif

// The number of bytes that continue no sequence: one per code point in
// valid UTF-8.
std::size_t CountUtf8Leads(const unsigned char* bytes, std::size_t length)
{
    std::size_t leads = length;
    std::size_t i = 0;
#ifdef __SSE2__
    // Continuation bytes, 0x80 to 0xBF, are the signed bytes below -64.
    // Each block's compare adds -1 per continuation byte to 16 byte-wide
    // counters, which are summed before 255 blocks could overflow them.
    const __m128i below = _mm_set1_epi8(-64);
    while (length - i >= 16)
    {
        __m128i counters = _mm_setzero_si128();
        for (int blocks = 0; blocks < 255 && length - i >= 16; ++blocks, i += 16)
        {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            counters = _mm_sub_epi8(counters, _mm_cmplt_epi8(block, below));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        leads -= static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    for (; i < length; ++i)
        leads -= (bytes[i] & 0xC0) == 0x80 ? 1 : 0;
    return leads;
}

constexpr bool NoAsciiMayChange()
{
    for (char32_t c = 0; c < 0x80; ++c)
        if ((FIRST_PLANE_MAY_CHANGE[c / 64] >> (c % 64)) & 1)
            return false;
    return true;
}
static_assert(NoAsciiMayChange(), "blocks of ASCII skip the NFC check");

// A character read from UTF-8: its code point, 0 for one not kept, and
// where the next starts.
struct Utf8Character
{
    char32_t c;
    unsigned kept;
    const unsigned char* next;
};

// Folds or drops the rare character that needs it: a carriage return, a
// line or paragraph separator, a surrogate or a value beyond U+10FFFF.
Utf8Character FoldRare(Utf8Character read)
{
    if (read.c == U'\r')
        read.kept = *read.next != '\n' ? 1 : 0; // of CR LF only the line feed is kept
    else if (IsSurrogate(read.c) || read.c > LAST_CODE_POINT)
        read.kept = 0;
    if (read.c == U'\r' || read.c == 0x2028 || read.c == 0x2029)
        read.c = U'\n';
    if (read.kept == 0)
        read.c = 0;
    return read;
}

// Reads the character at at, which has at least 4 bytes after it.
inline Utf8Character ReadCharacter(const unsigned char* at)
{
    const char32_t lead = at[0];
    Utf8Character read{lead, 1, at + 1};
    if (lead >= 0x80)
    {
        if (lead < 0xC0)
            read = {0, 0, at + 1}; // a stray continuation byte
        else if (lead < 0xE0)
            read = {(lead & 0x1F) << 6 | (at[1] & 0x3Fu), 1, at + 2};
        else if (lead < 0xF0)
            read = {(lead & 0x0F) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu), 1, at + 3};
        else
            read = {(lead & 0x07) << 18 | (at[1] & 0x3Fu) << 12 | (at[2] & 0x3Fu) << 6 | (at[3] & 0x3Fu), 1, at + 4};
    }
    // One test lets by nearly every character; the rest keep their value.
    if (read.c == U'\r' || read.c == 0x2028 || read.c == 0x2029 || read.c >= 0xD800)
        return FoldRare(read);
    return read;
}

inline std::uint64_t FirstPlaneMayChange(char32_t c)
{
    return (FIRST_PLANE_MAY_CHANGE[(c & 0xFFFF) / 64] >> (c % 64)) & (c <= 0xFFFF ? 1 : 0);
}

// Reads UTF-8 the way FoldUtf8LineBreaks does, dropping surrogates and
// values beyond U+10FFFF, and notes on the way whether the text may change
// under NFC, so that no second pass over the code points is needed for
// the check, and, if asked, which characters of the first plane it holds.
// Blocks of 16 bytes of ASCII, most of a text in a Latin script, are
// widened at once; other bytes are read one character at a time.
class Utf8Decoder
{
public:
    // out has room for every lead byte of the text and one more. held, if
    // not null, is all 0, one byte for each character of the first plane:
    // those the text holds are set to 1 (a character beyond the plane is
    // noted nowhere, LeftFirstPlane tells of it).
    Utf8Decoder(char32_t* out, std::uint8_t* held) : m_begin(out), m_out(out), m_held(held) {}

    void Decode(const unsigned char* at, const unsigned char* end);
    void Decode(const unsigned char* bytes, std::size_t length) { Decode(bytes, bytes + length); }

    std::size_t Written() const { return static_cast<std::size_t>(m_out - m_begin); }
    bool MayChangeUnderNfc() const { return m_firstPlaneMayChange != 0; }
    bool LeftFirstPlane() const { return m_leftFirstPlane; }

private:
    bool CopyAsciiBlock(const unsigned char* at);
    int DecodeShortSequences(const unsigned char* at);
    const unsigned char* DecodeOne(const unsigned char* at)
    {
        const Utf8Character read = ReadCharacter(at);
        *m_out = read.c;
        m_out += read.kept;
        if (m_held && read.kept != 0)
            m_held[read.c & 0xFFFF] = 1;
        m_firstPlaneMayChange |= FirstPlaneMayChange(read.c);
        m_leftFirstPlane |= read.c > 0xFFFF;
        return read.next;
    }
    void Keep(char32_t c);

    char32_t* const m_begin;
    char32_t* m_out;
    std::uint8_t* const m_held;
    std::uint64_t m_firstPlaneMayChange = 0;
    bool m_leftFirstPlane = false;
};

void Utf8Decoder::Decode(const unsigned char* at, const unsigned char* const end)
{
    // A character starting in a window of 16 bytes may run 3 bytes past
    // it, and a carriage return looks at the byte after it: the windows
    // stop where those bytes might be missing, and the rest is read with
    // every check.
    while (end - at >= 16 + 3)
    {
        if (CopyAsciiBlock(at))
            at += 16;
        else if (const int used = DecodeShortSequences(at))
            at += used;
        else
            for (const unsigned char* const windowEnd = at + 16; at < windowEnd;)
                at = DecodeOne(at);
    }
    FoldUtf8LineBreaks(reinterpret_cast<const char*>(at), static_cast<std::size_t>(end - at), [this](char32_t c) {
        if (!IsSurrogate(c) && c <= LAST_CODE_POINT)
            Keep(c);
    });
}

// Copies 16 bytes of ASCII without a carriage return, as most of a text in
// a Latin script is; false, copying nothing, for any other block.
bool Utf8Decoder::CopyAsciiBlock(const unsigned char* at)
{
#ifdef __SSE2__
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i carriageReturns = _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'));
    if (_mm_movemask_epi8(_mm_or_si128(block, carriageReturns)) != 0)
        return false;
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_unpacklo_epi8(block, zero);
    const __m128i high = _mm_unpackhi_epi8(block, zero);
    auto* out = reinterpret_cast<__m128i*>(m_out);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high, zero));
    if (m_held)
        for (int i = 0; i < 16; ++i)
            m_held[at[i]] = 1;
    m_out += 16;
    return true;
#else
    (void)at;
    return false;
#endif
}

// Decodes a block of 16 bytes of one-, two- and three-byte sequences, as
// nearly all of a text in Cyrillic, Greek, Chinese or Japanese is, and
// returns the bytes read: 16, or 14 or 15 when the last character runs on
// into the next block. Returns 0, keeping nothing, for a block that needs
// more than that: a carriage return, a line or paragraph separator, a
// surrogate, a four-byte sequence, or bytes that are not whole sequences;
// the reading of one character at a time takes those. Each character's
// value is worked out in the vector registers; the characters are then
// stored one by one, each looked up for the NFC check as it goes.
int Utf8Decoder::DecodeShortSequences(const unsigned char* at)
{
#ifdef __SSE2__
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto atLeast = [block](int value) {
        const __m128i bound = _mm_set1_epi8(static_cast<char>(value));
        return _mm_cmpeq_epi8(_mm_max_epu8(block, bound), block);
    };
    if (_mm_movemask_epi8(atLeast(0xF0)) != 0)
        return 0;
    // One bit per byte: leads, leads of three bytes, and continuations.
    const auto beyondAscii = static_cast<unsigned>(_mm_movemask_epi8(block));
    const auto leads = static_cast<unsigned>(_mm_movemask_epi8(atLeast(0xC0)));
    const auto longLeads = static_cast<unsigned>(_mm_movemask_epi8(atLeast(0xE0)));
    const unsigned shortLeads = leads & ~longLeads;
    const unsigned continuations = beyondAscii & ~leads;
    if (continuations != ((shortLeads << 1 | longLeads << 1 | longLeads << 2) & 0xFFFF))
        return 0;
    // The byte that ends each character; its value is taken from it and
    // the one or two bytes before.
    const unsigned ends = (~beyondAscii | shortLeads << 1 | longLeads << 2) & 0xFFFF;

    const __m128i zero = _mm_setzero_si128();
    const __m128i before1 = _mm_slli_si128(block, 1);
    const __m128i before2 = _mm_slli_si128(block, 2);
    const __m128i low6 = _mm_set1_epi16(0x3F);
    const __m128i continuation = _mm_set1_epi16(0x80);
    const __m128i top2 = _mm_set1_epi16(0xC0);
    const auto values = [&](__m128i bytes, __m128i bytes1, __m128i bytes2) {
        // Over a continuation: its 6 bits, the byte before's 6 (5 of a
        // two-byte lead, whose sixth bit is 0), and a three-byte lead's 4.
        const __m128i ending = _mm_cmpeq_epi16(_mm_and_si128(bytes, top2), continuation);
        const __m128i afterContinuation = _mm_cmpeq_epi16(_mm_and_si128(bytes1, top2), continuation);
        const __m128i high = _mm_and_si128(afterContinuation,
                                           _mm_slli_epi16(_mm_and_si128(bytes2, _mm_set1_epi16(0x0F)), 12));
        const __m128i joined = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_and_si128(bytes1, low6), 6),
                                                         _mm_and_si128(bytes, low6)),
                                            high);
        return _mm_or_si128(_mm_and_si128(ending, joined), _mm_andnot_si128(ending, bytes));
    };
    const __m128i first = values(_mm_unpacklo_epi8(block, zero), _mm_unpacklo_epi8(before1, zero),
                                 _mm_unpacklo_epi8(before2, zero));
    const __m128i second = values(_mm_unpackhi_epi8(block, zero), _mm_unpackhi_epi8(before1, zero),
                                  _mm_unpackhi_epi8(before2, zero));
    // A carriage return (also as an overlong sequence, which the reading
    // of one character at a time folds alike), U+2028 and U+2029 are
    // folded to line feeds, and surrogates are dropped. Bytes that end no
    // character never read as one of them.
    const auto rare = [](__m128i read) {
        const __m128i separators = _mm_and_si128(read, _mm_set1_epi16(static_cast<short>(0xFFFE)));
        const __m128i surrogates = _mm_and_si128(read, _mm_set1_epi16(static_cast<short>(0xF800)));
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(read, _mm_set1_epi16('\r')),
                                         _mm_cmpeq_epi16(separators, _mm_set1_epi16(0x2028))),
                            _mm_cmpeq_epi16(surrogates, _mm_set1_epi16(static_cast<short>(0xD800))));
    };
    if (_mm_movemask_epi8(_mm_or_si128(rare(first), rare(second))) != 0)
        return 0;
    alignas(16) std::uint16_t decoded[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(decoded), first);
    _mm_store_si128(reinterpret_cast<__m128i*>(decoded + 8), second);

    char32_t* out = m_out;
    std::uint64_t mayChange = 0;
    for (unsigned left = ends; left != 0; left &= left - 1)
    {
        const char32_t c = decoded[__builtin_ctz(left)];
        *out++ = c;
        if (m_held)
            m_held[c] = 1;
        mayChange |= FIRST_PLANE_MAY_CHANGE[c / 64] >> (c % 64);
    }
    m_out = out;
    m_firstPlaneMayChange |= mayChange & 1;
    const unsigned runsOn = (leads >> 15) != 0 ? 1 : (longLeads >> 14) & 1 ? 2 : 0;
    return 16 - static_cast<int>(runsOn);
#else
    (void)at;
    return 0;
#endif
}

void Utf8Decoder::Keep(char32_t c)
{
    *m_out++ = c;
    if (m_held)
        m_held[c & 0xFFFF] = 1;
    m_firstPlaneMayChange |= FirstPlaneMayChange(c);
    m_leftFirstPlane |= c > 0xFFFF;
}

} // namespace

bool QuickCheckNfc(const char32_t* text, std::size_t length)
{
    // A text none of whose characters may change under NFC, or combine with
    // a neighbour, is in NFC; anything else is normalised whole.
    return std::none_of(text, text + length, MayChangeUnderNfc);
}

void SampleCodePoints::Convert(const wxString& sample)
{
    m_firstPlaneNoted = false;
    // A buffer four times too large is given back, so that a small sample
    // after a book does not hold the book's memory.
    if (m_text.capacity() / 4 > sample.length() + 1)
        std::vector<char32_t>().swap(m_text);
    if (!CopyPlain(sample))
        CopyFolded(sample);
    if (!QuickCheckNfc(m_text.data(), m_text.size()))
        Normalize();
}

void SampleCodePoints::ConvertUtf8(const char* utf8, std::size_t length)
{
    // Each code point starts at a byte that continues none, and folding
    // only drops characters: their count bounds the text, so the buffer is
    // sized once and written without a check per character. One slot more
    // lets the decoder store before it knows whether it keeps a character.
    const std::size_t most = CountUtf8Leads(reinterpret_cast<const unsigned char*>(utf8), length);
    if (m_text.capacity() / 4 > most + 1)
        std::vector<char32_t>().swap(m_text);
    m_text.resize(most + 1);
    // Below this many characters a pass over the text to see which it
    // holds costs less than clearing the notes and reading them back.
    constexpr std::size_t NOTED_FROM = std::size_t(1) << 16;
    m_firstPlaneNoted = most >= NOTED_FROM;
    if (m_firstPlaneNoted)
        m_firstPlaneHeld.assign(0x10000, 0);
    Utf8Decoder decoder(m_text.data(), m_firstPlaneNoted ? m_firstPlaneHeld.data() : nullptr);
    decoder.Decode(reinterpret_cast<const unsigned char*>(utf8), length);
    m_text.resize(decoder.Written());
    m_firstPlaneNoted = m_firstPlaneNoted && !decoder.LeftFirstPlane();
    // A character outside the first plane is looked up in the table of
    // ranges only when nothing in the plane has already called for NFC.
    if (decoder.MayChangeUnderNfc() || (decoder.LeftFirstPlane() && !QuickCheckNfc(m_text.data(), m_text.size())))
        Normalize();
}

// Nearly every sample has no character to fold or drop: no carriage
// return, no line or paragraph separator, no surrogate. Its characters are
// copied as they stand, in a loop without branches on them that the
// compiler makes vector code of (on Linux a plain copy of 32-bit values).
// False, with m_text unusable, for any other sample.
bool SampleCodePoints::CopyPlain(const wxString& sample)
{
    const wchar_t* const in = sample.wc_str();
    const std::size_t length = sample.length();
    m_text.resize(length);
    unsigned special = 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<char32_t>(in[i]);
        special |= (c == U'\r' || c == 0x2028 || c == 0x2029 || IsSurrogate(c) || c > LAST_CODE_POINT) ? 1u : 0u;
        m_text[i] = c;
    }
    return special == 0;
}

void SampleCodePoints::CopyFolded(const wxString& sample)
{
    m_text.clear();
    m_text.reserve(sample.length());
    char32_t high = 0; // a high surrogate waiting for its low one
    FoldLineBreaks(sample, [&](wchar_t unit) {
        const auto c = static_cast<char32_t>(unit);
        const char32_t waiting = high;
        high = 0;
        if (c >= 0xDC00 && c <= 0xDFFF && waiting != 0)
            m_text.push_back(0x10000 + ((waiting - 0xD800) << 10) + (c - 0xDC00));
        else if (c >= 0xD800 && c <= 0xDBFF && sizeof(wchar_t) == 2)
            high = c;
        else if (!IsSurrogate(c) && c <= LAST_CODE_POINT)
            m_text.push_back(c);
    });
}

void SampleCodePoints::Normalize()
{
    m_firstPlaneNoted = false; // the characters may change
    // The system's normalisers stop at a NUL. NFC never composes across
    // one, so the pieces between NULs are normalised one by one.
    std::vector<char32_t> normalized;
    normalized.reserve(m_text.size());
    const char32_t* at = m_text.data();
    const char32_t* const end = at + m_text.size();
    while (at != end)
    {
        const char32_t* nul = std::find(at, end, U'\0');
        AppendNormalized(at, nul, normalized);
        if (nul != end)
            normalized.push_back(U'\0');
        at = nul == end ? end : nul + 1;
    }
    m_text.swap(normalized);
}
