// Limbs: the exact whole-number arithmetic that the answer parser needs to
// round N * 10^k correctly where no 64-bit operation can: N * 5^k for
// k <= 38 and N * 2^s / 5^m for m <= 78, nothing more.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace kovra::detail {

// A whole number of up to 384 bits in 32-bit limbs, lowest first.
class Limbs {
public:
    // No operation checks this bound, so the caller must keep each product and shift within 12
    // limbs.
    static constexpr int kCapacity = 12;

    constexpr explicit Limbs(std::uint64_t n) {
        limb_[0] = static_cast<std::uint32_t>(n);
        limb_[1] = static_cast<std::uint32_t>(n >> 32);
        // size_ counts the limbs in use and the top one is never 0, so zero itself has size 0. For
        // n = 2^32 the limbs are {0, 1} and the size is 2.
        size_ = limb_[1] != 0 ? 2 : limb_[0] != 0 ? 1 : 0;
    }
    // high * 2^64 + low.
    constexpr Limbs(std::uint64_t high, std::uint64_t low) : Limbs(low) {
        limb_[2] = static_cast<std::uint32_t>(high);
        limb_[3] = static_cast<std::uint32_t>(high >> 32);
        // A nonzero high part overrides the size taken from low, even when low is 0: the zero
        // limbs beneath it still count.
        if (high != 0) size_ = limb_[3] != 0 ? 4 : 3;
    }

    // m must not be 0: nothing is trimmed here, and a zero top limb would stay counted. The sum
    // cannot overflow, since (2^32 - 1)^2 plus a 32-bit carry is below 2^64.
    void multiply(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            carry += static_cast<std::uint64_t>(limb_[i]) * m;
            limb_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
    }
    void multiplyByPowerOfFive(int k) {
        // 5^13 is the largest power of five that fits a limb. k = 38 takes two such steps and
        // leaves 5^12 for the last multiplication.
        for (; k >= 13; k -= 13) multiply(1220703125u);  // 5^13
        std::uint32_t rest = 1;
        for (; k > 0; --k) rest *= 5;
        multiply(rest);
    }
    void shiftLeft(int bits) {
        if (size_ == 0) return;
        const int words = bits / 32, within = bits % 32;
        // The extra limb takes the bits pushed out of the old top. It must fit the capacity even
        // when it turns out 0 and is trimmed again.
        size_ += words + 1;
        // From the top down, because limb i is made from limbs at or below i, which must not be
        // overwritten yet. Shifting 1 by 33 gives words = 1 and within = 1, so limb 1 becomes 2.
        for (int i = size_ - 1; i >= 0; --i) {
            const int from = i - words;
            const std::uint64_t pair = (from >= 0 ? static_cast<std::uint64_t>(limb_[from]) << 32 : 0) |
                                       (from >= 1 ? limb_[from - 1] : 0);
            // The pair is 64 bits wide so that within = 0, a shift by 32, is defined and yields
            // limb `from` unchanged.
            limb_[i] = static_cast<std::uint32_t>(pair >> (32 - within));
        }
        trim();
    }

    // Limb i (0 above the top), for the tests.
    std::uint32_t limb(int i) const { return i < size_ ? limb_[i] : 0; }
    int bitLength() const {
        if (size_ == 0) return 0;
        return (size_ - 1) * 32 + 32 - std::countl_zero(limb_[size_ - 1]);
    }
    // The 64 bits from bit `low` up (low >= 0), and whether any bit below
    // `low - 1` is set.
    std::uint64_t bitsFrom(int low) const {
        std::uint64_t r = 0;
        for (int i = 0; i < 64; i += 32) r |= static_cast<std::uint64_t>(word32At(low + i)) << i;
        return r;
    }
    bool bit(int i) const { return i >= 0 && i / 32 < size_ && ((limb_[i / 32] >> (i % 32)) & 1) != 0; }
    bool anyBitBelow(int i) const {
        for (int w = 0; w < size_ && w * 32 < i; ++w) {
            // Shifting a 32-bit 1 by 32 is undefined, so a limb wholly below i takes the full
            // mask. For i = 40 limb 0 counts whole and limb 1 with the mask 0xFF.
            const std::uint32_t mask = i - w * 32 >= 32 ? 0xFFFFFFFFu : (1u << (i - w * 32)) - 1;
            if ((limb_[w] & mask) != 0) return true;
        }
        return false;
    }

    // u / v (v of two limbs or more): the quotient, and whether a remainder
    // is left. Knuth's algorithm D on 32-bit digits.
    static Limbs divide(const Limbs& u, const Limbs& v, bool& remainderLeft) {
        const int n = v.size_, m = u.size_;
        Limbs q(0);
        // With no zero top limbs, fewer limbs mean u < v: the quotient is 0 and u itself is the
        // remainder.
        if (m < n) {
            remainderLeft = u.size_ != 0;
            return q;
        }
        // Shifting both numbers until v's top bit is set leaves the quotient unchanged and keeps
        // the digit estimates below at most slightly too large.
        const int shift = std::countl_zero(v.limb_[n - 1]);
        std::array<std::uint32_t, kCapacity + 1> vn{}, un{};
        for (int i = n - 1; i >= 0; --i)
            vn[i] = static_cast<std::uint32_t>(((static_cast<std::uint64_t>(v.limb_[i]) << 32 |
                                                (i > 0 ? v.limb_[i - 1] : 0)) << shift) >> 32);
        // One limb more than u has, for the bits the shift pushes out of its top.
        for (int i = m; i >= 0; --i) {
            const std::uint64_t pair = (i < m ? static_cast<std::uint64_t>(u.limb_[i]) << 32 : 0) | (i > 0 ? u.limb_[i - 1] : 0);
            un[i] = static_cast<std::uint32_t>((pair << shift) >> 32);
        }
        constexpr std::uint64_t b = std::uint64_t{1} << 32;
        for (int j = m - n; j >= 0; --j) {
            const std::uint64_t top = static_cast<std::uint64_t>(un[j + n]) << 32 | un[j + n - 1];
            std::uint64_t qhat = top / vn[n - 1];
            std::uint64_t rhat = top % vn[n - 1];
            // The second digit of v corrects the estimate, which is why v needs two limbs. Once
            // rhat reaches b the comparison can no longer hold, and rhat << 32 would overflow.
            while (qhat >= b || qhat * vn[n - 2] > (rhat << 32 | un[j + n - 2])) {
                --qhat;
                rhat += vn[n - 1];
                if (rhat >= b) break;
            }
            // un[j..j+n] -= qhat * vn, adding vn back once if that went below 0.
            std::int64_t borrow = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint64_t p = qhat * vn[i];
                const std::int64_t t = static_cast<std::int64_t>(un[i + j]) - borrow - static_cast<std::int64_t>(p & 0xFFFFFFFFu);
                un[i + j] = static_cast<std::uint32_t>(t);
                // t >> 32 is negative when the digit went below 0, so subtracting it adds that
                // debt to the high half of the product.
                borrow = static_cast<std::int64_t>(p >> 32) - (t >> 32);
            }
            const std::int64_t t = static_cast<std::int64_t>(un[j + n]) - borrow;
            un[j + n] = static_cast<std::uint32_t>(t);
            if (t < 0) {
                --qhat;
                std::uint64_t carry = 0;
                for (int i = 0; i < n; ++i) {
                    carry += static_cast<std::uint64_t>(un[i + j]) + vn[i];
                    un[i + j] = static_cast<std::uint32_t>(carry);
                    carry >>= 32;
                }
                // The carry out of this limb is dropped: it cancels the borrow that made the
                // difference negative.
                un[j + n] = static_cast<std::uint32_t>(un[j + n] + carry);
            }
            q.limb_[j] = static_cast<std::uint32_t>(qhat);
        }
        q.size_ = m - n + 1;
        q.trim();
        remainderLeft = false;
        // What is left in un is the remainder times 2^shift, which is 0 exactly when the remainder
        // is.
        for (int i = 0; i < n; ++i) remainderLeft = remainderLeft || un[i] != 0;
        return q;
    }

private:
    // Two neighbouring limbs are joined so that a range may cross their border: bit 40 takes 24
    // bits of limb 1 and 8 of limb 2.
    std::uint32_t word32At(int bit) const {  // bits [bit, bit + 32), 0 above the top
        const int w = bit / 32, within = bit % 32;
        const std::uint64_t pair = (w + 1 < size_ ? static_cast<std::uint64_t>(limb_[w + 1]) << 32 : 0) |
                                   (w < size_ ? limb_[w] : 0);
        return static_cast<std::uint32_t>(pair >> within);
    }
    // bitLength and divide count leading zeros in the top limb, so it must not be 0.
    void trim() {
        while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
    }
    // Limbs at size_ and above stay 0; shiftLeft reads one of them.
    std::array<std::uint32_t, kCapacity> limb_{};
    int size_ = 0;
};

}  // namespace kovra::detail
