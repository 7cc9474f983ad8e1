// SPDX-License-Identifier: MIT
#include "lsystem/CyclotomicLattice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lsystem/LSystemGrammar.h"

namespace {

TEST(CyclotomicLatticeTest, FixedCosAndSinAreTheTrueValuesToTheirLastBits) {
    const double fOne = std::ldexp(1.0, 62);
    for (int m : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16, 24, 36, 360, 3600, 7200}) {
        for (int k = 0; k < m; k += std::max(1, m / 97)) {
            const auto [c, s] = FixedCosSin(k, m);
            const double fAngle = 2 * std::numbers::pi * k / m;
            EXPECT_NEAR(double(c) / fOne, std::cos(fAngle), 1e-15) << k << "/" << m;
            EXPECT_NEAR(double(s) / fOne, std::sin(fAngle), 1e-15) << k << "/" << m;
        }
    }
    // The quarter turns are exact.
    EXPECT_EQ(FixedCosSin(1, 4), std::make_pair(std::int64_t(0), std::int64_t(1) << 62));
    EXPECT_EQ(FixedCosSin(2, 4), std::make_pair(-(std::int64_t(1) << 62), std::int64_t(0)));
    EXPECT_EQ(FixedCosSin(-1, 4), std::make_pair(std::int64_t(0), -(std::int64_t(1) << 62)));
}

TEST(CyclotomicLatticeTest, CyclotomicPolynomialsAreTheKnownOnes) {
    using P = std::vector<std::int64_t>;
    EXPECT_EQ(CyclotomicPolynomial(1), (P{-1, 1}));
    EXPECT_EQ(CyclotomicPolynomial(2), (P{1, 1}));
    EXPECT_EQ(CyclotomicPolynomial(4), (P{1, 0, 1}));
    EXPECT_EQ(CyclotomicPolynomial(6), (P{1, -1, 1}));
    EXPECT_EQ(CyclotomicPolynomial(8), (P{1, 0, 0, 0, 1}));
    EXPECT_EQ(CyclotomicPolynomial(10), (P{1, -1, 1, -1, 1}));
    EXPECT_EQ(CyclotomicPolynomial(12), (P{1, 0, -1, 0, 1}));
    // The first with a coefficient beyond 1: -2 at x^7 and x^41.
    const P phi105 = CyclotomicPolynomial(105);
    ASSERT_EQ(phi105.size(), 49u);
    EXPECT_EQ(phi105[7], -2);
    EXPECT_EQ(phi105[41], -2);
}

TEST(CyclotomicLatticeTest, RightAnglesArePlainIntegerPairs) {
    const std::optional<CLatticeSteps> steps = MakeLatticeSteps(4);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->nDirections, 4);
    EXPECT_EQ(steps->dx, (std::vector<std::int64_t>{kLatticeUnit, 0, -kLatticeUnit, 0}));
    EXPECT_EQ(steps->dy, (std::vector<std::int64_t>{0, kLatticeUnit, 0, -kLatticeUnit}));
}

TEST(CyclotomicLatticeTest, AnOddAngleHasHalfTurnsOnItsLattice) {
    const std::optional<CLatticeSteps> steps = MakeLatticeSteps(3);
    ASSERT_TRUE(steps);
    EXPECT_EQ(steps->nDirections, 6);
    EXPECT_EQ(steps->nTurn, 2);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(steps->dx[std::size_t(d)], -steps->dx[std::size_t(d + 3)]);
        EXPECT_EQ(steps->dy[std::size_t(d)], -steps->dy[std::size_t(d + 3)]);
    }
}

// A regular polygon of N sides, and every star polygon of the angle, closes to the last bit:
// the steps of any relation among the roots of unity sum to zero, not merely to nearly zero.
// (Steps rounded one direction at a time would miss this for N = 5: cos 72 + cos 144 = -1/2.)
TEST(CyclotomicLatticeTest, EveryRegularPolygonAndStarClosesExactly) {
    for (int nAngle = 1; nAngle <= 400; ++nAngle) {
        const std::optional<CLatticeSteps> steps = MakeLatticeSteps(nAngle);
        ASSERT_TRUE(steps) << nAngle;
        const int m = steps->nDirections;
        for (int nStride : {1, 2, 3, 7}) {
            // A turn of whole circles goes round nothing.
            if (nStride * steps->nTurn % m == 0) {
                continue;
            }
            std::int64_t x = 0, y = 0;
            int d = 0;
            do {
                x += steps->dx[std::size_t(d)];
                y += steps->dy[std::size_t(d)];
                d = (d + nStride * steps->nTurn) % m;
            } while (d != 0);
            EXPECT_EQ(x, 0) << "Angle " << nAngle << ", stride " << nStride;
            EXPECT_EQ(y, 0) << "Angle " << nAngle << ", stride " << nStride;
        }
    }
}

TEST(CyclotomicLatticeTest, EqualPointsHaveEqualCoordinatesAndImages) {
    // Two walks of the decagon's lattice to one point: 1 + z^2 + z^4 + z^6 + z^8 = 0 and
    // z^5 = -1, so z + z^3 + z^7 + z^9 = -(z^6 + z^8 + z^2 + z^4) = 1.
    const std::optional<CLatticeSteps> steps = MakeLatticeSteps(10);
    ASSERT_TRUE(steps);
    std::vector<std::int64_t> walked(steps->coordinates[0].size(), 0);
    std::int64_t x = 0, y = 0;
    for (int d : {1, 3, 7, 9}) {
        for (std::size_t j = 0; j < walked.size(); ++j) {
            walked[j] += steps->coordinates[std::size_t(d)][j];
        }
        x += steps->dx[std::size_t(d)];
        y += steps->dy[std::size_t(d)];
    }
    EXPECT_EQ(walked, steps->coordinates[0]);
    EXPECT_EQ(x, steps->dx[0]);
    EXPECT_EQ(y, steps->dy[0]);
}

TEST(CyclotomicLatticeTest, StepsAreUnitLongWithinTheirRounding) {
    for (int nAngle : {3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 18, 24, 36, 360, 3600}) {
        const std::optional<CLatticeSteps> steps = MakeLatticeSteps(nAngle);
        ASSERT_TRUE(steps) << nAngle;
        for (std::size_t d = 0; d < steps->dx.size(); ++d) {
            const double fAngle = 2 * std::numbers::pi * double(d) / steps->nDirections;
            EXPECT_NEAR(double(steps->dx[d]), kLatticeUnit * std::cos(fAngle), 1e3) << nAngle;
            EXPECT_NEAR(double(steps->dy[d]), kLatticeUnit * std::sin(fAngle), 1e3) << nAngle;
        }
    }
}

TEST(CyclotomicLatticeTest, RefusesAnglesOutsideTheFormat) {
    EXPECT_FALSE(MakeLatticeSteps(0));
    EXPECT_FALSE(MakeLatticeSteps(kMaxLSystemAngle + 1));
}

} // namespace
