// SPDX-License-Identifier: MIT
#include "lsystem/CyclotomicLattice.h"

#include <cstdlib>
#include <tuple>

#include "lsystem/LSystemGrammar.h"

namespace {

constexpr int kFixedBits = 62;
constexpr std::int64_t kFixedOne = std::int64_t(1) << kFixedBits;
// pi / 2 in fixed point with 62 fraction bits, rounded to the nearest.
constexpr std::int64_t kHalfPiFixed = 7244019458077122842;
// The largest coefficient the reduction keeps, and the largest image of a unit step: far
// beyond any angle number up to kMaxLSystemAngle, which stay in the dozens.
constexpr std::int64_t kMaxCoefficient = std::int64_t(1) << 20;
constexpr std::int64_t kMaxStepImage = std::int64_t(1) << 40;

std::int64_t FixedMultiply(std::int64_t a, std::int64_t b) {
    return std::int64_t((__int128(a) * b) >> kFixedBits);
}

// cos and sin of b, 0 <= b <= pi / 4, by their series: the terms fall below the last bit
// within a dozen.
std::pair<std::int64_t, std::int64_t> SeriesCosSin(std::int64_t b) {
    const std::int64_t b2 = FixedMultiply(b, b);
    std::int64_t nCos = kFixedOne, nSin = b;
    std::int64_t nCosTerm = kFixedOne, nSinTerm = b;
    for (std::int64_t n = 1; nCosTerm != 0 || nSinTerm != 0; ++n) {
        nCosTerm = FixedMultiply(nCosTerm, b2) / ((2 * n - 1) * (2 * n));
        nSinTerm = FixedMultiply(nSinTerm, b2) / ((2 * n) * (2 * n + 1));
        nCos += n % 2 == 1 ? -nCosTerm : nCosTerm;
        nSin += n % 2 == 1 ? -nSinTerm : nSinTerm;
    }
    return {nCos, nSin};
}

int Mobius(int n) {
    int nResult = 1;
    for (int p = 2; p * p <= n; ++p) {
        if (n % p != 0) {
            continue;
        }
        n /= p;
        if (n % p == 0) {
            return 0;
        }
        nResult = -nResult;
    }
    return n > 1 ? -nResult : nResult;
}

using CPolynomial = std::vector<std::int64_t>;

// p (x^d - 1).
CPolynomial TimesBinomial(const CPolynomial& p, int d) {
    CPolynomial result(p.size() + std::size_t(d), 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        result[i + std::size_t(d)] += p[i];
        result[i] -= p[i];
    }
    return result;
}

// p / (x^d - 1), which divides it.
CPolynomial OverBinomial(const CPolynomial& p, int d) {
    CPolynomial q(p.size() - std::size_t(d), 0);
    // p = q (x^d - 1): p_i = q_(i-d) - q_i, read from the lowest coefficient up.
    for (std::size_t i = 0; i < q.size(); ++i) {
        q[i] = (i >= std::size_t(d) ? q[i - std::size_t(d)] : 0) - p[i];
    }
    return q;
}

bool WithinBound(const CPolynomial& p, std::int64_t nBound) {
    for (const std::int64_t c : p) {
        if (std::llabs(c) > nBound) {
            return false;
        }
    }
    return true;
}

} // namespace

std::pair<std::int64_t, std::int64_t> FixedCosSin(std::int64_t k, std::int64_t m) {
    k %= m;
    if (k < 0) {
        k += m;
    }
    // 2 pi k / m is q quarter turns and an angle a of the next quarter, a = (pi / 2) r / m.
    const std::int64_t q = 4 * k / m, r = 4 * k % m;
    std::int64_t c = 0, s = 0;
    if (2 * r <= m) {
        std::tie(c, s) = SeriesCosSin(std::int64_t(__int128(kHalfPiFixed) * r / m));
        // At 45 degrees both are one number, so that the lattice keeps its mirror.
        s = 2 * r == m ? c : s;
    } else {
        const auto [cb, sb] = SeriesCosSin(std::int64_t(__int128(kHalfPiFixed) * (m - r) / m));
        c = sb;
        s = cb;
    }
    switch (q) {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

std::vector<std::int64_t> CyclotomicPolynomial(int m) {
    if (m < 1) {
        return {};
    }
    // The product of (x^d - 1)^mu(m / d) over the divisors d of m: the factors of exponent 1
    // first, then the divisions, each of which is exact.
    CPolynomial p{1};
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (int d = 1; d <= m; ++d) {
            if (m % d != 0) {
                continue;
            }
            const int mu = Mobius(m / d);
            if (nPass == 0 && mu == 1) {
                p = TimesBinomial(p, d);
            } else if (nPass == 1 && mu == -1) {
                p = OverBinomial(p, d);
            }
            if (!WithinBound(p, std::int64_t(1) << 40)) {
                return {};
            }
        }
    }
    return p;
}

std::optional<CLatticeSteps> MakeLatticeSteps(int nAngle) {
    if (nAngle < 1 || nAngle > kMaxLSystemAngle) {
        return std::nullopt;
    }
    CLatticeSteps steps;
    steps.nDirections = nAngle % 2 == 0 ? nAngle : 2 * nAngle;
    steps.nTurn = steps.nDirections / nAngle;
    const int m = steps.nDirections;
    const CPolynomial phi = CyclotomicPolynomial(m);
    if (phi.size() < 2) {
        return std::nullopt;
    }
    const std::size_t nDegree = phi.size() - 1;
    // The plane's image of each basis element z^j, rounded once to lattice units.
    std::vector<std::int64_t> basisX(nDegree), basisY(nDegree);
    constexpr int kDrop = kFixedBits - kLatticeUnitBits;
    for (std::size_t j = 0; j < nDegree; ++j) {
        const auto [c, s] = FixedCosSin(std::int64_t(j), m);
        basisX[j] = (c + (std::int64_t(1) << (kDrop - 1))) >> kDrop;
        basisY[j] = (s + (std::int64_t(1) << (kDrop - 1))) >> kDrop;
    }
    // z^k for k = 0 .. m-1: z times the one before, reduced by phi (monic).
    CPolynomial power(nDegree, 0);
    power[0] = 1;
    for (int k = 0; k < m; ++k) {
        std::int64_t nX = 0, nY = 0;
        for (std::size_t j = 0; j < nDegree; ++j) {
            nX += power[j] * basisX[j];
            nY += power[j] * basisY[j];
        }
        if (std::llabs(nX) > kMaxStepImage || std::llabs(nY) > kMaxStepImage) {
            return std::nullopt;
        }
        steps.dx.push_back(nX);
        steps.dy.push_back(nY);
        steps.coordinates.push_back(power);
        const std::int64_t nCarry = power[nDegree - 1];
        for (std::size_t j = nDegree - 1; j > 0; --j) {
            power[j] = power[j - 1] - nCarry * phi[j];
        }
        power[0] = -nCarry * phi[0];
        if (!WithinBound(power, kMaxCoefficient)) {
            return std::nullopt;
        }
    }
    return steps;
}
