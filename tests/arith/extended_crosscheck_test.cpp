// SoftExtended against the x87 hardware, bit for bit, and both against GNU
// MPFR at precision 64 with the x87 exponent range and gradual underflow.
//
// Operands come from the classes where rounding goes wrong first: whole
// numbers, halves, values near 2^24, 2^64, FLT_MAX and the float overflow
// threshold, subnormal floats, ties of the 64-bit and of the float rounding,
// operands whose exponents lie far apart, and results of earlier operations.
// Each pair goes through + - * / == < on both orders, and each operand and
// result through INT, FIX and the rounding to float.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/extended_soft.hpp"
#include "common/extended_x87.hpp"

namespace {

using kovra::SoftExtended;
using kovra::X87Extended;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang answers through __has_feature. The
// test of __has_feature sits in an #if of its own because a preprocessor without it could not
// parse the call.
constexpr bool kUnderSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool kUnderSanitizer = true;
#else
constexpr bool kUnderSanitizer = false;
#endif
#else
constexpr bool kUnderSanitizer = false;
#endif

// The x87 encoding: sign and biased exponent, then the 64-bit significand.
struct Bits {
    // Kept as two integers, so that a comparison sees the sign of a zero and the last bit of the
    // significand, which == on long double would partly hide.
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    // The shift drops the explicit integer bit. An infinity has the significand
    // 0x8000000000000000, which becomes 0 and is no NaN; 0xC000000000000000 leaves a bit standing
    // and is one.
    bool nan() const { return (signExponent & 0x7FFF) == 0x7FFF && (significand << 1) != 0; }
    // Two NaNs count as equal whatever their sign and payload. Everything else must agree in each
    // bit, so +0 and -0 differ here.
    bool operator==(const Bits& o) const {
        return (nan() && o.nan()) || (signExponent == o.signExponent && significand == o.significand);
    }
};

Bits bitsOfLd(long double v) {
    // The value takes the first ten bytes on x86, significand first. The remaining bytes of a long
    // double are padding with no defined content, so they are copied into raw but never compared.
    unsigned char raw[sizeof v];
    std::memcpy(raw, &v, sizeof v);
    Bits b;
    std::memcpy(&b.significand, raw, 8);
    std::memcpy(&b.signExponent, raw + 8, 2);
    return b;
}

Bits bitsOf(X87Extended x) { return bitsOfLd(x.hardware()); }

// Rebuilds the hardware encoding from sign, exponent and significand. The special cases come
// first, since the general formula at the end holds for normal numbers only: 1 has exponent 0 and
// becomes 0x3FFF.
Bits bitsOf(SoftExtended s) {
    Bits b;
    const std::uint16_t sign = s.negative() ? 0x8000 : 0;
    if (s.isNan()) return {0x7FFF, 0xC000000000000000u};
    if (s.isInfinity()) return {static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000000000000000u};
    if (s.significand() == 0) return {sign, 0};
    // Below -16382 the encoding keeps the biased exponent 0 and moves the significand right
    // instead. With exponent -16445 and only the top bit set, the shift is 63 and the significand
    // 1, the smallest subnormal. An exponent lower still would make the shift 64 or more, which is
    // undefined.
    if (s.exponent() < -16382) return {sign, s.significand() >> (-16382 - s.exponent())};
    b.signExponent = static_cast<std::uint16_t>(sign | (s.exponent() + 16383));
    b.significand = s.significand();
    return b;
}

std::string show(Bits b) {
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", b.signExponent, static_cast<unsigned long long>(b.significand));
    return text;
}

std::uint32_t floatBits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Compares patterns rather than values: a zero of the wrong sign is a mismatch, while two NaNs
// always agree.
bool sameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || floatBits(a) == floatBits(b); }

// One value in both implementations.
struct Twin {
    // Both halves must come from the same steps on the same input. Each helper that makes a Twin
    // therefore does everything twice, and a difference then points at the arithmetic, not at the
    // operands.
    SoftExtended soft;
    X87Extended x87;
};

// The values are indexes: into kNames, into the arrays of Tally and, for the first four, into the
// results of checkPair. A new operation goes before kOperations, which is the count, and needs its
// name at the same position below.
enum Operation { kAdd, kSub, kMul, kDiv, kEqual, kLess, kFloor, kTrunc, kToFloat, kFromFloat, kBuild, kOperations };
constexpr std::array<const char*, kOperations> kNames = {"+",   "-",     "*",       "/",         "==",   "<",
                                                         "INT", "FIX",   "toFloat", "fromFloat", "build"};

// Each worker fills a tally of its own, so the counters need no lock; they are added up after the
// threads have been joined.
struct Tally {
    std::array<std::uint64_t, kOperations> checked{};
    std::array<std::uint64_t, kOperations> againstX87{};   // mismatches
    std::array<std::uint64_t, kOperations> mpfrChecked{};
    std::array<std::uint64_t, kOperations> againstMpfr{};  // mismatches
    std::vector<std::string> examples;

    // The counters are summed in full, but the examples stop at 20, so the number of examples says
    // nothing about the number of mismatches.
    void add(const Tally& o) {
        for (int i = 0; i < kOperations; ++i) {
            checked[i] += o.checked[i];
            againstX87[i] += o.againstX87[i];
            mpfrChecked[i] += o.mpfrChecked[i];
            againstMpfr[i] += o.againstMpfr[i];
        }
        for (const auto& e : o.examples)
            if (examples.size() < 20) examples.push_back(e);
    }
    void note(std::string what) {
        if (examples.size() < 20) examples.push_back(std::move(what));
    }
};

// MPFR set up as the x87 format: 64 bits, exponents of the x87 range,
// subnormals from 2^-16382 down to 2^-16445.
class MpfrX87 {
public:
    // MPFR takes its significand from [1/2, 1), so its exponents are one higher than those of the
    // x87 notation: 2^-16445 is 1/2 * 2^-16444, and the largest finite value lies just below
    // 2^16384. A thread-safe MPFR keeps this range per thread, so the object must be constructed
    // in the thread that uses it.
    MpfrX87() {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        mpfr_inits2(64, a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
    }
    ~MpfrX87() { mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
    // An mpfr_t points to memory of its own; a copied object would have the destructor clear the
    // same memory twice.
    MpfrX87(const MpfrX87&) = delete;
    MpfrX87& operator=(const MpfrX87&) = delete;

    // Takes kAdd to kDiv only; anything that is not one of the first three is divided.
    long double binary(Operation op, long double a, long double b) {
        mpfr_set_ld(a_, a, MPFR_RNDN);
        mpfr_set_ld(b_, b, MPFR_RNDN);
        int t = 0;
        switch (op) {
            case kAdd: t = mpfr_add(r_, a_, b_, MPFR_RNDN); break;
            case kSub: t = mpfr_sub(r_, a_, b_, MPFR_RNDN); break;
            case kMul: t = mpfr_mul(r_, a_, b_, MPFR_RNDN); break;
            default: t = mpfr_div(r_, a_, b_, MPFR_RNDN); break;
        }
        // MPFR first rounds to 64 bits even where the x87 format has fewer left. The ternary value
        // t says in which direction that went, so that this second rounding to the subnormal grid
        // gives what one single rounding would have given.
        mpfr_subnormalize(r_, t, MPFR_RNDN);
        return mpfr_get_ld(r_, MPFR_RNDN);
    }
    // No subnormal step is needed: the whole-number part of a 64-bit value fits in 64 bits, so
    // floor and trunc are exact here.
    long double unary(Operation op, long double a) {
        mpfr_set_ld(a_, a, MPFR_RNDN);
        if (op == kFloor) mpfr_floor(r_, a_);
        else mpfr_trunc(r_, a_);
        return mpfr_get_ld(r_, MPFR_RNDN);
    }
    float toFloat(long double a) {
        mpfr_set_ld(a_, a, MPFR_RNDN);
        return mpfr_get_flt(a_, MPFR_RNDN);
    }

private:
    mpfr_t a_, b_, r_;
};

class Checker {
public:
    Checker(std::uint64_t seed, bool withMpfr) : random_(seed), withMpfr_(withMpfr) {}

    // The choice for MPFR is made once per pair and holds for both orders and for the unary
    // checks. mpfrEvery must not be 0 when MPFR is on, as it is a divisor.
    void run(std::uint64_t pairs, std::uint64_t mpfrEvery) {
        for (std::uint64_t i = 0; i < pairs; ++i) {
            mpfrNow_ = withMpfr_ && i % mpfrEvery == 0;
            auto [a, b] = pair();
            checkPair(a, b);
            checkPair(b, a);
            checkUnary(a);
        }
    }

    Tally tally;

private:
    std::uint64_t bits64() { return random_(); }
    // From 0 to n - 1; n must not be 0.
    unsigned below(unsigned n) { return static_cast<unsigned>(random_() % n); }
    bool coin() { return (random_() & 1) != 0; }

    // The operands are shown only when something is wrong.
    template <class Context>
    void expectSame(Operation op, const Twin& t, Context context) {
        ++tally.checked[op];
        const Bits s = bitsOf(t.soft), x = bitsOf(t.x87);
        if (s == x) return;
        ++tally.againstX87[op];
        tally.note(std::string(kNames[op]) + " " + context() + ": soft " + show(s) + ", x87 " + show(x));
    }

    // Built the same way on both sides: significand * 2^(exponent - 63).
    Twin parts(std::uint64_t significand, int exponent) {
        // The exponent is that of bit 63. With the top bit set the value lies in [2^exponent,
        // 2^(exponent + 1)); a small significand is simply divided: 5 with exponent 62 is 5 *
        // 2^-1, or 2.5.
        Twin t{SoftExtended::fromUint64(significand).scaled(exponent - 63),
               X87Extended::fromUint64(significand).scaled(exponent - 63)};
        expectSame(kBuild, t, [] { return std::string("from parts"); });
        return t;
    }
    Twin whole(std::int64_t n) {
        Twin t{SoftExtended(n), X87Extended(n)};
        expectSame(kBuild, t, [] { return std::string("from an integer"); });
        return t;
    }
    Twin ofFloat(float f) {
        Twin t{SoftExtended::fromFloat(f), X87Extended::fromFloat(f)};
        expectSame(kFromFloat, t, [f] { return std::to_string(f); });
        return t;
    }
    Twin negated(Twin t, bool negative) {
        return negative ? Twin{-t.soft, -t.x87} : t;
    }
    // Draws bit patterns, not values, so all float exponents come up equally often, subnormals
    // included. One pattern in 256 is an infinity or a NaN and is drawn again.
    float randomFloat() {
        for (;;) {
            const auto u = static_cast<std::uint32_t>(random_());
            float f;
            std::memcpy(&f, &u, 4);
            if (std::isfinite(f)) return f;
        }
    }

    // One operand of a class, sign included.
    Twin operand() {
        const bool negative = coin();
        switch (below(13)) {
            case 0: {  // whole numbers of every size
                // From 1 to 63 bits, so the shift is 63 down to 1 and the result never reaches the
                // sign bit of the signed type.
                const int bitsWide = 1 + static_cast<int>(below(63));
                return negated(whole(static_cast<std::int64_t>(bits64() >> (64 - bitsWide))), negative);
            }
            case 1: {  // halves and small fractions of whole numbers
                // n has at most 24 bits and 2n + 1 is odd, so dividing it by 2, 4 or 8 always
                // leaves a fraction.
                const std::int64_t n = static_cast<std::int64_t>(bits64() >> (40 + below(24)));
                return negated(parts(static_cast<std::uint64_t>(2 * n + 1), 63 - static_cast<int>(1 + below(3))) , negative);
            }
            case 2: {  // near 2^24, whole or with halves
                // n runs from 2^24 - 8 to 2^24 + 8. From 2^24 on neighbouring floats are 2 apart,
                // so odd numbers there are ties for the rounding to float.
                const std::int64_t n = (std::int64_t{1} << 24) + static_cast<std::int64_t>(below(17)) - 8;
                return negated(parts(static_cast<std::uint64_t>(n * 2 + below(2)), 62), negative);
            }
            case 3: {  // near 2^64 and 2^63
                // The subtraction wraps on purpose: 0 - 1 - k is 2^64 - 1 - k, the other branch
                // gives 2^63 - 1 - k. The upper group does not fit a signed integer, hence
                // fromUint64 instead of whole.
                const std::uint64_t n = (coin() ? 0 : std::uint64_t{1} << 63) - 1 - below(5000);
                return negated(Twin{SoftExtended::fromUint64(n), X87Extended::fromUint64(n)}, negative);
            }
            case 4: {  // near FLT_MAX and 2^128 - 2^103, a few 64-bit units away
                // With exponent 127 the first anchor, 24 one bits, is FLT_MAX. The second has one
                // more bit and lies halfway to 2^128, where rounding to float turns to infinity.
                // The offset of -4 to 4 units reaches both sides.
                const std::uint64_t anchor = coin() ? 0xFFFFFF0000000000u : 0xFFFFFF8000000000u;
                return negated(parts(anchor + below(9) - 4, 127), negative);
            }
            case 5: {  // subnormal floats and the smallest normals
                // The smaller mask leaves the exponent field 0, so a subnormal or zero; the larger
                // one lets its lowest bit through as well, which adds the smallest normal floats.
                const std::uint32_t u = static_cast<std::uint32_t>(random_()) & (coin() ? 0x007FFFFFu : 0x00FFFFFFu);
                float f;
                std::memcpy(&f, &u, 4);
                return negated(ofFloat(f), negative);
            }
            case 6: {  // float ties: a float plus half its unit, or a hair off
                const float f = std::fabs(randomFloat());
                // Puts the implicit bit back, moves the 24 bits to the top and sets bit 39, half
                // of the float's last unit. The -1, 0 or +1 added below then gives a value just
                // under the tie, on it or just over it.
                const std::uint64_t significand = (std::uint64_t{(floatBits(f) & 0x7FFFFFu) | 0x800000u} << 40) | (std::uint64_t{1} << 39);
                const int exponent = static_cast<int>((floatBits(f) >> 23) & 0xFF) - 127;
                // An exponent field of 0 means a subnormal or zero. It has no implicit bit, so the
                // significand built above would be wrong for it and the float is used as it is.
                if (exponent < -126) return negated(ofFloat(f), negative);
                return negated(parts(significand + below(3) - 1, exponent), negative);
            }
            case 7: return ofFloat(randomFloat());
            case 8: {  // any 64-bit significand, moderate exponents
                return negated(parts(bits64() | (std::uint64_t{1} << 63), static_cast<int>(below(601)) - 300), negative);
            }
            case 9: {  // any exponent of the format, subnormals included
                // Exponents from -16445 to 16383. Those below -16382 have fewer than 64 bits left,
                // so scaled has to round the full significand while building the operand.
                return negated(parts(bits64() | (std::uint64_t{1} << 63), static_cast<int>(below(32829)) - 16445), negative);
            }
            case 10: {  // short significands: many exact results and ties
                return negated(parts((bits64() >> below(64)) | (std::uint64_t{1} << 63), static_cast<int>(below(160)) - 80),
                               negative);
            }
            default:  // results of earlier operations
                // The pool is empty until the first pair has been checked. Later it may hand out
                // infinities, zeros and subnormals, but no NaN.
                if (pool_.empty()) return ofFloat(randomFloat());
                return pool_[below(static_cast<unsigned>(pool_.size()))];
        }
    }

    // A pair, sometimes tied together: a tie of the sum, or far-apart exponents.
    std::pair<Twin, Twin> pair() {
        const unsigned kind = below(8);
        const Twin a = operand();
        const Bits ab = bitsOf(a.soft);
        // The margins keep the partner normal too: the lowest biased exponent let through is
        // 0x101, or 257, and the largest distance used below is 200, which leaves 57.
        const bool normal = (ab.signExponent & 0x7FFF) != 0 && (ab.signExponent & 0x7FFF) < 0x7FF0 &&
                            (ab.signExponent & 0x7FFF) > 0x100;
        const int exponentOfA = (ab.signExponent & 0x7FFF) - 16383;
        if (kind == 0 && normal) {  // b is half a unit of a (or 1.5, or a hair off): a tie in a + b
            const std::uint64_t units[] = {0x8000000000000000u, 0xC000000000000000u, 0x8000000000000001u,
                                           0xFFFFFFFFFFFFFFFFu};
            // The last unit of a is 2^(exponentOfA - 63), so half of it has the exponent less 64.
            // One lower also occurs, because just below a power of two the unit is half as large
            // and a difference has its tie there.
            return {a, negated(parts(units[below(4)], exponentOfA - 64 - static_cast<int>(below(2))), coin())};
        }
        if (kind == 1 && normal) {  // exponents that differ by up to 200
            return {a, negated(parts(bits64() | (std::uint64_t{1} << 63), exponentOfA - static_cast<int>(below(201))),
                               coin())};
        }
        if (kind == 2 && normal) {  // a nearly equal b: cancellation
            // The XOR changes at most the low 32 bits, so the leading 32 agree. b is always
            // positive: for a negative a the sum cancels, otherwise the difference does, and
            // checkPair forms both.
            return {a, parts(ab.significand ^ (bits64() >> (32 + below(32))), exponentOfA)};
        }
        return {a, operand()};
    }

    // A NaN would turn each result it enters into another NaN and gradually fill the pool. Once
    // 4096 values are held, a new one replaces a random old one.
    void remember(const Twin& t) {
        if (bitsOf(t.soft).nan()) return;
        if (pool_.size() < 4096) pool_.push_back(t);
        else pool_[below(4096)] = t;
    }

    // MPFR is compared with the hardware value only. Since the software value is compared with the
    // hardware too, agreement in both places ties all three together.
    void checkFloat(const Twin& t) {
        ++tally.checked[kToFloat];
        const float s = t.soft.toFloat(), x = t.x87.toFloat();
        if (!sameFloat(s, x)) {
            ++tally.againstX87[kToFloat];
            tally.note("toFloat of " + show(bitsOf(t.x87)));
        }
        if (mpfrNow_) {
            ++tally.mpfrChecked[kToFloat];
            if (!sameFloat(x, mpfr_.toFloat(t.x87.hardware()))) {
                ++tally.againstMpfr[kToFloat];
                tally.note("toFloat of " + show(bitsOf(t.x87)) + " against MPFR");
            }
        }
    }

    void checkPair(const Twin& a, const Twin& b) {
        // The order must be that of kAdd, kSub, kMul, kDiv, as the loop below uses the operation
        // as index.
        const std::array<Twin, 4> results = {Twin{a.soft + b.soft, a.x87 + b.x87}, Twin{a.soft - b.soft, a.x87 - b.x87},
                                             Twin{a.soft * b.soft, a.x87 * b.x87}, Twin{a.soft / b.soft, a.x87 / b.x87}};
        const auto context = [&] { return show(bitsOf(a.x87)) + " " + show(bitsOf(b.x87)); };
        for (int op = kAdd; op <= kDiv; ++op) {
            const Twin& r = results[static_cast<std::size_t>(op)];
            expectSame(static_cast<Operation>(op), r, context);
            if (mpfrNow_) {
                ++tally.mpfrChecked[op];
                const long double m = mpfr_.binary(static_cast<Operation>(op), a.x87.hardware(), b.x87.hardware());
                if (!(bitsOfLd(m) == bitsOf(r.x87))) {
                    ++tally.againstMpfr[op];
                    tally.note(std::string(kNames[op]) + " " + context() + " against MPFR: " + show(bitsOfLd(m)));
                }
            }
            // Results go on to the float rounding and into the pool, so that later pairs compute
            // with values that already carry rounding errors.
            checkFloat(r);
            remember(r);
        }
        ++tally.checked[kEqual];
        ++tally.checked[kLess];
        // Only the two implementations are compared here, not MPFR, so the MPFR columns of == and
        // < stay 0 in the printed table.
        if ((a.soft == b.soft) != (a.x87 == b.x87)) {
            ++tally.againstX87[kEqual];
            tally.note("== " + context());
        }
        if ((a.soft < b.soft) != (a.x87 < b.x87)) {
            ++tally.againstX87[kLess];
            tally.note("< " + context());
        }
    }

    void checkUnary(const Twin& a) {
        checkFloat(a);
        // floor goes down and trunc towards zero, so they differ only for negative values with a
        // fraction: -2.5 gives -3 and -2.
        const Twin down{a.soft.floor(), a.x87.floor()};
        const Twin toward{a.soft.trunc(), a.x87.trunc()};
        const auto context = [&] { return show(bitsOf(a.x87)); };
        expectSame(kFloor, down, context);
        expectSame(kTrunc, toward, context);
        if (mpfrNow_) {
            for (const auto& [op, t] : {std::pair{kFloor, down}, std::pair{kTrunc, toward}}) {
                ++tally.mpfrChecked[op];
                if (!(bitsOfLd(mpfr_.unary(op, a.x87.hardware())) == bitsOf(t.x87))) {
                    ++tally.againstMpfr[op];
                    tally.note(std::string(kNames[op]) + " " + context() + " against MPFR");
                }
            }
        }
        remember(down);
    }

    std::mt19937_64 random_;
    bool withMpfr_;
    // Set by run before the operands of a pair are drawn and read by the checks that follow.
    bool mpfrNow_ = false;
    MpfrX87 mpfr_;
    std::vector<Twin> pool_;
};

TEST(ExtendedCrossCheck, SoftMatchesX87AndMpfr) {
    // 5 * 10^7 pairs in both orders: 10^8 ordered operand pairs, one in 16 of them also through MPFR.
    const std::uint64_t pairs = kUnderSanitizer ? 5'000'000 : 50'000'000;
    // hardware_concurrency may return 0 when it does not know; the outer max then still leaves one
    // thread.
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    const auto start = std::chrono::steady_clock::now();
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // The seed differs per thread, or all would check the same pairs. The operands of a
            // run thus depend on the number of threads as well.
            Checker checker(0x5EED0000u + t, true);
            // The first threads take the remainder: 50,000,000 pairs on 12 threads are 4,166,666
            // each with 8 left over, so threads 0 to 7 do one more.
            checker.run(pairs / threads + (t < pairs % threads ? 1 : 0), 16);
            // Each worker writes only its own element, and the vector is not resized while they
            // run.
            tallies[t] = checker.tally;
        });
    }
    Tally total;
    for (unsigned t = 0; t < threads; ++t) {
        // Joining comes first: only then is the tally of that worker complete and may be read from
        // here.
        workers[t].join();
        total.add(tallies[t]);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (kUnderSanitizer) std::printf("scaled down under the sanitizers: %llu pairs\n", static_cast<unsigned long long>(pairs));
    std::printf("%-10s %14s %10s %14s %10s\n", "operation", "against x87", "mismatch", "against MPFR", "mismatch");
    std::uint64_t all = 0, allMpfr = 0, wrong = 0;
    for (int op = 0; op < kOperations; ++op) {
        std::printf("%-10s %14llu %10llu %14llu %10llu\n", kNames[op], static_cast<unsigned long long>(total.checked[op]),
                    static_cast<unsigned long long>(total.againstX87[op]),
                    static_cast<unsigned long long>(total.mpfrChecked[op]),
                    static_cast<unsigned long long>(total.againstMpfr[op]));
        all += total.checked[op];
        allMpfr += total.mpfrChecked[op];
        wrong += total.againstX87[op] + total.againstMpfr[op];
    }
    std::printf("%llu operand pairs (both orders), %llu operations against x87, %llu against MPFR, %llu mismatches, "
                "%.1f s on %u threads\n",
                static_cast<unsigned long long>(2 * pairs), static_cast<unsigned long long>(all),
                static_cast<unsigned long long>(allMpfr), static_cast<unsigned long long>(wrong), seconds, threads);
    for (const auto& e : total.examples) ADD_FAILURE() << e;
    // The examples are capped, so this count is what decides about all mismatches.
    EXPECT_EQ(wrong, 0u);
}

// The exact bounds where the format runs out, and the zeros' signs.
TEST(ExtendedCrossCheck, EdgesOfTheFormat) {
    const SoftExtended one(1), two(2);
    // The largest finite value: 64 one bits with exponent 16383. Its last unit is 2^16320, so
    // adding 1 below rounds back to it, while doubling it overflows.
    const SoftExtended huge = SoftExtended::fromUint64(~std::uint64_t{0}).scaled(16383 - 63);
    EXPECT_TRUE((huge * two).isInfinity());
    EXPECT_TRUE((huge + huge).isInfinity());
    EXPECT_FALSE((huge + one).isInfinity());
    EXPECT_TRUE((one / SoftExtended()).isInfinity());
    EXPECT_TRUE((SoftExtended() / SoftExtended()).isNan());
    EXPECT_TRUE(((huge * two) - (huge * two)).isNan());
    // The smallest subnormal, a single unit. The next two lines take half of it and one and a half
    // of it, both exactly between two representable values.
    const SoftExtended tiny = one.scaled(-16445);
    EXPECT_EQ(bitsOf(tiny), (Bits{0, 1}));
    EXPECT_EQ(bitsOf(tiny / two), (Bits{0, 0}));                       // the tie goes to even: 0
    EXPECT_EQ(bitsOf(tiny * SoftExtended::fromFloat(1.5f)), (Bits{0, 2}));  // the tie goes to even: 2
    // Far outside the exponent range on either side; the hardware supplies the expected value.
    EXPECT_EQ(bitsOf(one.scaled(100000)), bitsOf(X87Extended(1).scaled(100000)));
    EXPECT_EQ(bitsOf(one.scaled(-100000)), bitsOf(X87Extended(1).scaled(-100000)));
    EXPECT_EQ(bitsOf(SoftExtended(5) - SoftExtended(5)), (Bits{0, 0}));  // +0
    EXPECT_EQ(bitsOf(-SoftExtended(5) + SoftExtended(5)), (Bits{0, 0}));
    // The product, about -1e-60, is an ordinary number in the extended format. It is far below the
    // smallest subnormal float, about 1.4e-45, so it becomes zero on the way to float and must
    // keep its sign.
    EXPECT_EQ(floatBits((SoftExtended::fromFloat(-1e-30f) * SoftExtended::fromFloat(1e-30f)).toFloat()), 0x80000000u);
    EXPECT_EQ(bitsOf(SoftExtended::fromFloat(-0.5f).trunc()), bitsOf(X87Extended::fromFloat(-0.5f).trunc()));
    EXPECT_EQ(bitsOf(SoftExtended::fromFloat(-0.5f).floor()), bitsOf(X87Extended(-1)));
    // The magnitude 2^63 has no positive counterpart in the signed type, so a plain negation in
    // the constructor would overflow.
    EXPECT_EQ(bitsOf(SoftExtended(INT64_MIN)), bitsOf(X87Extended(INT64_MIN)));
    // The value is 2 - 2^-63. Rounding up carries through all 24 bits of the float and has to
    // raise the exponent.
    EXPECT_EQ(SoftExtended::fromUint64(0xFFFFFFFFFFFFFFFFu).scaled(-63).toFloat(), 2.0f);
    // This is 2^128 - 2^103, the tie between FLT_MAX and 2^128; to even means up, to infinity. One
    // unit less, on the next line, still gives FLT_MAX.
    EXPECT_EQ(SoftExtended::fromUint64(0xFFFFFF8000000000u).scaled(64).toFloat(), INFINITY);
    EXPECT_EQ(SoftExtended::fromUint64(0xFFFFFF7FFFFFFFFFu).scaled(64).toFloat(), FLT_MAX);
}

// The word-by-word multiply and divide that replace the 128-bit integer
// type on compilers without one, against that type.
TEST(ExtendedCrossCheck, WordArithmeticMatchesInt128) {
    using namespace kovra::soft_detail;
    std::mt19937_64 random(99);
    std::uint64_t wrong = 0;
    const std::uint64_t cases = kUnderSanitizer ? 200'000 : 5'000'000;
    for (std::uint64_t i = 0; i < cases; ++i) {
        // The random shifts give operands of every length from 64 bits down, so that upper words
        // of zero occur as well.
        const std::uint64_t a = random() >> (random() % 64), b = random() >> (random() % 64);
        const U128 p = multiplyWords(a, b), q = multiply(a, b);
        if (p.hi != q.hi || p.lo != q.lo) ++wrong;
        // The top bit is set in each divisor, as in a normalized significand. Every fourth divisor
        // also gets an upper word of all ones, with a lower word of random length.
        std::uint64_t d = random() | (std::uint64_t{1} << 63);
        if (i % 4 == 0) d = 0xFFFFFFFF00000000u | (random() & 0xFFFFFFFFu >> (random() % 32));
        // hi must stay below d, or the quotient would not fit in 64 bits. Every seventh case puts
        // it at most 3 below d, where the quotient is close to 2^64; d is at least 2^63, so that
        // subtraction cannot wrap.
        std::uint64_t hi = random() % d;
        if (i % 7 == 0) hi = d - 1 - (random() % 3);
        const std::uint64_t lo = random();
        const QuotientRemainder x = divideWords(hi, lo, d), y = divide(hi, lo, d);
        if (x.quotient != y.quotient || x.remainder != y.remainder) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << "of " << cases;
}

}  // namespace
