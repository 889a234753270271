#include "unicodetrailer.h"

#include "codepage1252.h"

#include <QtEndian>

#include <array>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cstring>

namespace unicodetrailer {
namespace {

// Eight tables of 256, so the checksum takes eight bytes a step where the
// processor has no instruction for it.
struct CrcTables {
    // t[s][b] is what byte b adds to the checksum once s more bytes have followed it.
    std::array<std::array<quint32, 256>, 8> t{};
    constexpr CrcTables()
    {
        // Bits leave at the low end, as the polynomial is reflected. For i = 128 seven plain
        // shifts bring the bit down to 1 and the eighth step gives 0x82F63B78, so that is
        // t[0][128].
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0x82F63B78u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Each table pushes the one before it through one more zero byte, so the tables must be
        // filled in rising order of s.
        for (int s = 1; s < 8; ++s) {
            for (int i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
        }
    }
};
constexpr CrcTables kCrc;

quint32 crcByTables(const unsigned char *p, qsizetype size, quint32 crc)
{
    while (size >= 8) {
        // The running checksum is 32 bits wide, so it mixes into the first four bytes only. The
        // little-endian load puts the first byte in the low bits on any processor.
        const quint32 a = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 b = qFromLittleEndian<quint32>(p + 4);
        // The first byte of the block still has seven behind it and so uses t[7]; the last has
        // none and uses t[0].
        crc = kCrc.t[7][a & 0xFF] ^ kCrc.t[6][(a >> 8) & 0xFF] ^ kCrc.t[5][(a >> 16) & 0xFF] ^ kCrc.t[4][a >> 24]
              ^ kCrc.t[3][b & 0xFF] ^ kCrc.t[2][(b >> 8) & 0xFF] ^ kCrc.t[1][(b >> 16) & 0xFF] ^ kCrc.t[0][b >> 24];
        p += 8;
        size -= 8;
    }
    // The up to seven bytes left over go one at a time: 20 bytes make two steps of eight and four
    // of one.
    while (size-- > 0)
        crc = kCrc.t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#if defined(__x86_64__)
// The attribute lets this one function use the instruction in a program built for older
// processors, so call it only when kHasCrcInstruction is true.
__attribute__((target("sse4.2"))) quint32 crcByInstruction(const unsigned char *p, qsizetype size, quint32 crc)
{
    quint64 c = crc;
    while (size >= 8) {
        quint64 v;
        // Copied rather than read through a cast pointer, as p may lie at any alignment.
        std::memcpy(&v, p, 8);
        c = __builtin_ia32_crc32di(c, v);
        p += 8;
        size -= 8;
    }
    auto c32 = static_cast<quint32>(c);
    while (size-- > 0)
        c32 = __builtin_ia32_crc32qi(c32, *p++);
    return c32;
}

// The instruction takes three steps to give its result but can start one every
// step: three independent runs over thirds of a long input keep it busy, and
// their checksums are joined into the one of the whole.
__attribute__((target("sse4.2"))) void crcThreeWays(const unsigned char *p, qsizetype third, quint32 c[3])
{
    quint64 a = c[0], b = c[1], d = c[2];
    for (qsizetype i = 0; i < third; i += 8) {
        quint64 va, vb, vd;
        std::memcpy(&va, p + i, 8);
        std::memcpy(&vb, p + third + i, 8);
        std::memcpy(&vd, p + 2 * third + i, 8);
        a = __builtin_ia32_crc32di(a, va);
        b = __builtin_ia32_crc32di(b, vb);
        d = __builtin_ia32_crc32di(d, vd);
    }
    c[0] = static_cast<quint32>(a);
    c[1] = static_cast<quint32>(b);
    c[2] = static_cast<quint32>(d);
}

const bool kHasCrcInstruction = __builtin_cpu_supports("sse4.2");
#endif

// a times b modulo the polynomial, both reflected (bit 31 is x^0).
quint32 multiplyModP(quint32 a, quint32 b)
{
    quint32 product = 0;
    for (quint32 m = 1u << 31; m != 0; m >>= 1) {
        if (a & m)
            product ^= b;
        b = (b & 1) ? (b >> 1) ^ 0x82F63B78u : b >> 1;
    }
    return product;
}

// The checksum of A followed by B from those of A and of B alone (B of
// lengthB bytes): A's moved on by lengthB bytes of zeros, as multiplying by
// x^(8 lengthB) does, then B's added.
quint32 joinCrc(quint32 crcA, quint32 crcB, qsizetype lengthB)
{
    quint32 power = 1u << 31; // x^0
    quint32 square = 1u << 23; // x^8, one byte
    for (quint64 n = static_cast<quint64>(lengthB); n != 0; n >>= 1) {
        if (n & 1)
            power = multiplyModP(square, power);
        square = multiplyModP(square, square);
    }
    return multiplyModP(power, crcA) ^ crcB;
}

// One character of strict UTF-8 (no overlong forms, no surrogates, nothing
// past U+10FFFF) at p, checked against the record byte at r that stands for
// it; both move past it. False on any invalid sequence or any difference.
inline bool checkCharacter(const unsigned char *&p, const unsigned char *end, const unsigned char *&r,
                           const unsigned char *rEnd)
{
    if (r == rEnd)
        return false;
    const unsigned c = *p;
    if (c < 0x80) {
        ++p;
        return *r++ == c;
    }
    char32_t u;
    if (c >= 0xC2 && c <= 0xDF) {
        if (end - p < 2 || (p[1] & 0xC0) != 0x80)
            return false;
        u = ((c & 0x1F) << 6) | (p[1] & 0x3F);
        p += 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        if (end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
            return false;
        u = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))
            return false;
        p += 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
        if (end - p < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80)
            return false;
        u = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        if (u < 0x10000 || u > 0x10FFFF)
            return false;
        p += 4;
        return *r++ == '?';
    } else {
        return false;
    }
    const int b = codepage1252::byteFor(static_cast<char16_t>(u));
    return *r++ == static_cast<unsigned>(b < 0 ? '?' : b);
}

#if defined(__x86_64__)
// For each set of kept lanes among eight, the shuffle that packs them to the
// front, and how many there are.
struct PackTable {
    std::array<std::array<char, 16>, 256> shuffle{};
    std::array<quint8, 256> count{};
    constexpr PackTable()
    {
        for (int m = 0; m < 256; ++m) {
            int k = 0;
            for (int lane = 0; lane < 8; ++lane) {
                if (m >> lane & 1)
                    shuffle[m][k++] = static_cast<char>(lane);
            }
            count[m] = static_cast<quint8>(k);
            for (int i = k; i < 16; ++i)
                shuffle[m][i] = static_cast<char>(0x80);
        }
    }
};
alignas(16) constexpr PackTable kPack;

// The bulk of most texts, sixteen bytes a step: plain ASCII, which the record
// holds as it is, and two-byte characters from U+0300 to U+07FF (combining
// accents, Greek, Cyrillic, Armenian, Hebrew, Arabic), none of which the code
// page holds, so the record has '?' for each. Moves p and r past every step
// that is all of these and matches the record; what remains is for
// checkCharacter, which alone decides. Each step moves p by sixteen whatever
// it holds (a lead in the last lane has its continuation first in the next),
// so the steps need not wait for one another.
__attribute__((target("ssse3,popcnt"))) void checkCommonRun(const unsigned char *&pAt, const unsigned char *end,
                                                           const unsigned char *&rAt, const unsigned char *rEnd)
{
    const __m128i leadLow = _mm_set1_epi8(static_cast<char>(0xCC));
    const __m128i leadSpan = _mm_set1_epi8(0xDF - 0xCC);
    const __m128i contLow = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i contSpan = _mm_set1_epi8(0x3F);
    const __m128i question = _mm_set1_epi8('?');
    const __m128i eight = _mm_set1_epi8(8);
    const unsigned char *p = pAt;
    const unsigned char *r = rAt;
    unsigned carry = 0; // the last step ended in a lead
    while (end - p >= 16 && rEnd - r >= 16) {
        // The next bytes are asked for ahead: a large list is read from memory,
        // not from the cache, and the two streams outrun the processor's own guesses.
        _mm_prefetch(reinterpret_cast<const char *>(p) + 1024, _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(r) + 512, _MM_HINT_T0);
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i l = _mm_sub_epi8(x, leadLow);
        const __m128i lead = _mm_cmpeq_epi8(_mm_min_epu8(l, leadSpan), l);
        const __m128i c = _mm_sub_epi8(x, contLow);
        const __m128i cont = _mm_cmpeq_epi8(_mm_min_epu8(c, contSpan), c);
        const unsigned ascii = ~static_cast<unsigned>(_mm_movemask_epi8(x)) & 0xFFFF;
        const unsigned leads = static_cast<unsigned>(_mm_movemask_epi8(lead));
        const unsigned conts = static_cast<unsigned>(_mm_movemask_epi8(cont));
        // Every lane one of the three, a continuation right after each lead and nowhere else.
        if ((ascii | leads | conts) != 0xFFFF || conts != (((leads << 1) | carry) & 0xFFFF))
            break;
        const unsigned keep = ~conts & 0xFFFF;
        const __m128i form = _mm_or_si128(_mm_andnot_si128(lead, x), _mm_and_si128(lead, question));
        const unsigned lo = keep & 0xFF;
        const unsigned hi = keep >> 8;
        const __m128i packedLo =
            _mm_shuffle_epi8(form, _mm_load_si128(reinterpret_cast<const __m128i *>(kPack.shuffle[lo].data())));
        const __m128i packedHi = _mm_shuffle_epi8(
            form, _mm_add_epi8(_mm_load_si128(reinterpret_cast<const __m128i *>(kPack.shuffle[hi].data())), eight));
        const unsigned nLo = kPack.count[lo];
        const unsigned nHi = kPack.count[hi];
        const __m128i recLo = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(r));
        const __m128i recHi = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(r + nLo));
        const unsigned sameLo = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(packedLo, recLo)));
        const unsigned sameHi = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(packedHi, recHi)));
        const unsigned wantLo = (1u << nLo) - 1;
        const unsigned wantHi = (1u << nHi) - 1;
        if ((sameLo & wantLo) != wantLo || (sameHi & wantHi) != wantHi)
            break;
        p += 16;
        r += nLo + nHi;
        carry = leads >> 15;
    }
    // A lead whose continuation was not checked is checked again from its start.
    pAt = p - carry;
    rAt = r - carry;
}

const bool kHasCommonRun = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");

#define WIDE_STEPS __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,popcnt")))

// The same, sixty-four bytes a step, where the processor can pack bytes by a
// mask (AVX-512 VBMI2); the last step of a text loads only the bytes left, so
// a text is checked to its end without single characters.
WIDE_STEPS void checkCommonRunWide(const unsigned char *&pAt, const unsigned char *end, const unsigned char *&rAt,
                                   const unsigned char *rEnd)
{
    const __m512i leadLow = _mm512_set1_epi8(static_cast<char>(0xCC));
    const __m512i leadSpan = _mm512_set1_epi8(0xDF - 0xCC + 1);
    const __m512i contLow = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i contSpan = _mm512_set1_epi8(0x40);
    const __m512i asciiEnd = _mm512_set1_epi8(static_cast<char>(0x80));
    const __m512i question = _mm512_set1_epi8('?');
    const unsigned char *p = pAt;
    const unsigned char *r = rAt;
    quint64 carry = 0;
    while (p < end) {
        const qsizetype left = end - p;
        // Asked for ahead, as in the narrower steps.
        _mm_prefetch(reinterpret_cast<const char *>(p) + 1024, _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(r) + 512, _MM_HINT_T0);
        const quint64 lanes = left >= 64 ? ~quint64(0) : (quint64(1) << left) - 1;
        // Whole steps load plainly; a masked load is slower.
        const __m512i x = left >= 64 ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(lanes, p);
        const quint64 ascii = _mm512_mask_cmplt_epu8_mask(lanes, x, asciiEnd);
        const quint64 leads = _mm512_mask_cmplt_epu8_mask(lanes, _mm512_sub_epi8(x, leadLow), leadSpan);
        const quint64 conts = _mm512_mask_cmplt_epu8_mask(lanes, _mm512_sub_epi8(x, contLow), contSpan);
        // A lead in the last lane of a full step has its continuation first in the next.
        const quint64 pairs = (leads << 1) | carry;
        const quint64 carried = left > 64 ? leads >> 63 : 0;
        if ((ascii | leads | conts) != lanes || conts != (pairs & lanes) || (pairs & ~lanes) != 0
            || (left == 64 && (leads >> 63)))
            break;
        const quint64 keep = lanes & ~conts;
        const __m512i form = _mm512_mask_blend_epi8(leads, x, question);
        const __m512i packed = _mm512_maskz_compress_epi8(keep, form);
        const qsizetype k = _mm_popcnt_u64(keep);
        if (k > rEnd - r)
            break;
        const quint64 want = k == 64 ? ~quint64(0) : (quint64(1) << k) - 1;
        const __m512i record = rEnd - r >= 64 ? _mm512_loadu_si512(r) : _mm512_maskz_loadu_epi8(want, r);
        if (_mm512_mask_cmpneq_epi8_mask(want, packed, record) != 0)
            break;
        p += left >= 64 ? 64 : left;
        r += k;
        carry = carried;
    }
    pAt = p - carry;
    rAt = r - carry;
}

const bool kHasWideSteps = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                        && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2")
                        && __builtin_cpu_supports("popcnt");

// A text's record and UTF-8 forms, thirty-two units a step, while every unit
// is ASCII or a two-byte letter from U+0300 to U+07FF (none in the code page);
// the last step of a text takes only the units left, so a text is written to
// its end without single units.
WIDE_STEPS void writeCommonRunWide(const char16_t *src, qsizetype &iAt, qsizetype n, unsigned char *&recAt,
                                   unsigned char *&outAt)
{
    const __m512i asciiEnd = _mm512_set1_epi16(0x80);
    const __m512i twoLow = _mm512_set1_epi16(0x300);
    const __m512i twoSpan = _mm512_set1_epi16(0x800 - 0x300);
    const __m512i question = _mm512_set1_epi16('?');
    const __m512i leadBits = _mm512_set1_epi16(0xC0);
    const __m512i contBits = _mm512_set1_epi16(0x80);
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    qsizetype i = iAt;
    unsigned char *rec = recAt;
    unsigned char *out = outAt;
    while (i < n) {
        const qsizetype left = n - i;
        const __mmask32 lanes = left >= 32 ? ~__mmask32(0) : (__mmask32(1) << left) - 1;
        // Whole steps load plainly too; a masked load is slower.
        const __m512i u = left >= 32 ? _mm512_loadu_si512(src + i) : _mm512_maskz_loadu_epi16(lanes, src + i);
        const __mmask32 ascii = _mm512_mask_cmplt_epu16_mask(lanes, u, asciiEnd);
        const __mmask32 two = _mm512_mask_cmplt_epu16_mask(lanes, _mm512_sub_epi16(u, twoLow), twoSpan);
        if ((ascii | two) != lanes)
            break;
        const __m256i form = _mm512_maskz_cvtepi16_epi8(~__mmask32(0), _mm512_mask_blend_epi16(ascii, question, u));
        // Whole steps store plainly, as masked stores are slow on some processors.
        if (left >= 32)
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(rec), form);
        else
            _mm256_mask_storeu_epi8(rec, lanes, form);
        // Per unit two bytes: ASCII as it is, else its lead and continuation.
        const __m512i lead = _mm512_or_si512(_mm512_srli_epi16(u, 6), leadBits);
        const __m512i cont = _mm512_or_si512(_mm512_and_si512(u, low6), contBits);
        const __m512i pair = _mm512_or_si512(_mm512_mask_blend_epi16(ascii, lead, u), _mm512_slli_epi16(cont, 8));
        const quint64 keep = (_mm512_movepi8_mask(_mm512_movm_epi16(lanes)) & 0x5555555555555555ull)
                           | (_mm512_movepi8_mask(_mm512_movm_epi16(two)) & 0xAAAAAAAAAAAAAAAAull);
        const qsizetype k = _mm_popcnt_u64(keep);
        const __m512i bytes = _mm512_maskz_compress_epi8(keep, pair);
        // Room is there for a whole step: the trailer has three bytes for every unit still to come.
        if (left >= 32)
            _mm512_storeu_si512(out, bytes);
        else
            _mm512_mask_storeu_epi8(out, (quint64(1) << k) - 1, bytes);
        const qsizetype step = left >= 32 ? 32 : left;
        out += k;
        rec += step;
        i += step;
    }
    iAt = i;
    recAt = rec;
    outAt = out;
}
#endif

// The widest steps the checks and writers take; tests narrow them.
int widestSteps = 64;

// Whether size bytes at data are strict UTF-8 whose code page form, with '?'
// for what the code page cannot hold, is exactly record.
bool checkText(const char *data, qsizetype size, QByteArrayView record)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *end = p + size;
    const auto *r = reinterpret_cast<const unsigned char *>(record.data());
    const auto *rEnd = r + record.size();
    while (p < end) {
#if defined(__x86_64__)
        if (kHasWideSteps && widestSteps >= 64)
            checkCommonRunWide(p, end, r, rEnd);
        else if (kHasCommonRun && widestSteps >= 16)
            checkCommonRun(p, end, r, rEnd);
#endif
        // At least a step's worth one character at a time before trying again.
        const unsigned char *const stop = end - p > 16 ? p + 16 : end;
        while (p < stop) {
            if (!checkCharacter(p, end, r, rEnd))
                return false;
        }
    }
    return r == rEnd;
}

// The record texts of a list of views.
class ViewTexts final : public RecordTexts {
public:
    explicit ViewTexts(const QList<QByteArrayView> &views) : m_views(views) {}
    QByteArrayView next() override { return m_views.at(m_next++); }

private:
    const QList<QByteArrayView> &m_views;
    qsizetype m_next = 0;
};

} // namespace

int limitSteps(int widest)
{
    const int previous = widestSteps;
    widestSteps = widest;
    return previous;
}

quint32 crc32c(const char *data, qsizetype size, quint32 crc)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
#if defined(__x86_64__)
    if (kHasCrcInstruction) {
        if (size < 3 * 4096)
            return ~crcByInstruction(p, size, ~crc);
        const qsizetype third = size / 24 * 8;
        quint32 c[3] = {~crc, ~0u, ~0u};
        crcThreeWays(p, third, c);
        quint32 whole = joinCrc(joinCrc(~c[0], ~c[1], third), ~c[2], third);
        return ~crcByInstruction(p + 3 * third, size - 3 * third, ~whole);
    }
#endif
    return ~crcByTables(p, size, ~crc);
}

void writeHead(char *dst, qsizetype entries)
{
    std::memcpy(dst, kTag, 8);
    qToLittleEndian(kVersion, dst + 8);
    qToLittleEndian(static_cast<quint32>(entries), dst + 10);
}

bool writeText(QStringView text, char *record, qsizetype &recordBytes, char *trailer, qsizetype &trailerBytes)
{
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    auto *rec = reinterpret_cast<unsigned char *>(record);
    auto *out = reinterpret_cast<unsigned char *>(trailer) + 4;
    const auto *recStart = rec;
    const auto *outStart = out;
    // The next unit the wide steps may start at: after they stop, a step's
    // worth goes one unit at a time.
    qsizetype wideFrom = 0;
    for (qsizetype i = 0; i < n; ++i) {
#if defined(__x86_64__)
        if (i >= wideFrom && kHasWideSteps && widestSteps >= 64) {
            writeCommonRunWide(src, i, n, rec, out);
            wideFrom = i + 32;
            if (i >= n)
                break;
        }
#endif
        const char16_t c = src[i];
        if (c < 0x80) {
            *rec++ = static_cast<unsigned char>(c);
            *out++ = static_cast<unsigned char>(c);
            continue;
        }
        // Combining accents, Greek, Cyrillic, Hebrew, Arabic: two bytes each,
        // and none in the code page, so no look-up.
        if (c >= 0x300 && c < 0x800) {
            *rec++ = '?';
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            continue;
        }
        if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || i + 1 >= n || !QChar::isLowSurrogate(src[i + 1]))
                return false;
            const char32_t u = QChar::surrogateToUcs4(c, src[++i]);
            *rec++ = '?';
            *out++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        const int b = codepage1252::byteFor(c);
        *rec++ = static_cast<unsigned char>(b < 0 ? '?' : b);
        if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    recordBytes = rec - recStart;
    const qsizetype utf8 = out - outStart;
    qToLittleEndian(static_cast<quint32>(utf8), trailer);
    trailerBytes = 4 + utf8;
    return true;
}

void writeEnd(const char *start, char *end)
{
    writeEndWith(crc32c(start, end - start), end);
}

void writeEndWith(quint32 crc, char *end)
{
    qToLittleEndian(crc, end);
    std::memcpy(end + 4, kTag, 8);
}

QByteArray build(qsizetype entries, const QList<QStringView> &texts)
{
    // Three bytes a unit is the worst case, so the buffer never grows while at points into it.
    // "cat" reserves 13 bytes and uses 7; the rest is cut off at the end.
    qsizetype most = kHeadBytes + kEndBytes;
    qsizetype longest = 0;
    for (QStringView t : texts) {
        most += 4 + 3 * t.size();
        longest = qMax(longest, t.size());
    }
    QByteArray out(most, Qt::Uninitialized);
    QByteArray record(longest, Qt::Uninitialized); // the caller writes the records; only the trailer is kept
    writeHead(out.data(), entries);
    char *at = out.data() + kHeadBytes;
    for (QStringView t : texts) {
        qsizetype recordBytes = 0;
        qsizetype n = 0;
        if (!writeText(t, record.data(), recordBytes, at, n)) {
            // Half a surrogate pair is carried as U+FFFD, whose record form is '?' too.
            QString mended = t.toString();
            // Each replacement is one unit for one unit, so the reserved room still suffices, and
            // the second writeText() starts again at the same place, over the partial bytes.
            for (QChar &c : mended) {
                if (c.isSurrogate() && !(c.isHighSurrogate() && &c + 1 < mended.constEnd() && (&c)[1].isLowSurrogate())
                    && !(c.isLowSurrogate() && &c > mended.constBegin() && (&c)[-1].isHighSurrogate()))
                    c = QChar(QChar::ReplacementCharacter);
            }
            writeText(mended, record.data(), recordBytes, at, n);
        }
        at += n;
    }
    writeEnd(out.constData(), at);
    out.truncate(at + kEndBytes - out.constData());
    return out;
}

Found check(QByteArrayView tail, qsizetype entries, int textsPerEntry, RecordTexts &records,
            QList<qint64> &entryStarts, qsizetype *end)
{
    const QByteArrayView tag(kTag, 8);
    // A trailer is recognised by its opening tag, by a start cut inside that
    // tag, or, when its head is damaged, by its closing tag at the file's end.
    const bool opens = tail.startsWith(tag) || (!tail.isEmpty() && tail.size() < 8 && tag.startsWith(tail));
    if (!opens)
        return tail.endsWith(tag) ? Found::Damaged : Found::None;
    const char *data = tail.data();
    const qsizetype size = tail.size();
    if (size < kHeadBytes || qFromLittleEndian<quint16>(data + 8) != kVersion
        || qFromLittleEndian<quint32>(data + 10) != static_cast<quint64>(entries))
        return Found::Damaged;
    QList<qint64> starts;
    starts.reserve(entries);
    qsizetype pos = kHeadBytes;
    for (qsizetype i = 0; i < entries; ++i) {
        starts.append(pos);
        for (int f = 0; f < textsPerEntry; ++f) {
            if (size - pos < 4)
                return Found::Damaged;
            const quint32 n = qFromLittleEndian<quint32>(data + pos);
            pos += 4;
            if (static_cast<quint64>(size - pos) < n)
                return Found::Damaged;
            const QByteArrayView record = records.next();
            // A character takes at most four UTF-8 bytes and at least one record byte.
            if (n < static_cast<quint64>(record.size()) || n > 4 * static_cast<quint64>(record.size()))
                return Found::Damaged;
            if (!checkText(data + pos, n, record))
                return Found::Damaged;
            pos += n;
        }
    }
    if (size - pos < kEndBytes || qFromLittleEndian<quint32>(data + pos) != crc32c(data, pos)
        || QByteArrayView(data + pos + 4, 8) != tag)
        return Found::Damaged;
    entryStarts = std::move(starts);
    if (end)
        *end = pos + kEndBytes;
    return Found::Texts;
}

QString textAt(const char *at)
{
    // Checked already, so decoded without checks; by hand, as Qt's decoder
    // would drop a U+FEFF the text begins with.
    const qsizetype size = qFromLittleEndian<quint32>(at);
    const auto *p = reinterpret_cast<const unsigned char *>(at + 4);
    const auto *const end = p + size;
    // One unit per character, two for one beyond 16 bits (a four-byte sequence).
    qsizetype units = size;
    for (qsizetype i = 0; i < size; ++i)
        units -= (p[i] & 0xC0) == 0x80;
    for (qsizetype i = 0; i < size; ++i)
        units += p[i] >= 0xF0;
    QString text(units, Qt::Uninitialized);
    auto *d = reinterpret_cast<char16_t *>(text.data());
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            *d++ = static_cast<char16_t>(c);
            ++p;
        } else if (c < 0xE0) {
            *d++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0) {
            *d++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else {
            const char32_t u = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            *d++ = QChar::highSurrogate(u);
            *d++ = QChar::lowSurrogate(u);
            p += 4;
        }
    }
    return text;
}

Found read(QByteArrayView tail, qsizetype entries, const QList<QByteArrayView> &records, QList<QString> &texts)
{
    const qsizetype perEntry = entries > 0 ? records.size() / entries : 0;
    ViewTexts views(records);
    QList<qint64> starts;
    const Found found = check(tail, entries, static_cast<int>(perEntry), views, starts, nullptr);
    if (found != Found::Texts)
        return found;
    QList<QString> made;
    made.reserve(records.size());
    for (const qint64 start : std::as_const(starts)) {
        const char *at = tail.data() + start;
        for (qsizetype f = 0; f < perEntry; ++f, at = nextText(at))
            made.append(textAt(at));
    }
    texts = std::move(made);
    return Found::Texts;
}

} // namespace unicodetrailer
