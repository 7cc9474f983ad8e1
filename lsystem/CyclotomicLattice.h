// SPDX-License-Identifier: MIT
// The exact turtle's lattice: the sums of unit steps in the directions of the M-th roots of
// unity, the cyclotomic integers of order M. A point is kept as its integer coordinates in
// the basis 1, z, ..., z^(phi(M)-1) (z^k reduced by the cyclotomic polynomial), so two walks
// that meet meet in the same coordinates; the plane sees it through one linear map with fixed
// point values of cos and sin, computed in integers, so that the same point gives the same
// number on every machine. The turtle adds each direction's image under that map, which is
// the map of its coordinates summed: points that are equal stay equal to the last bit.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A unit step is this many lattice units long in the plane's fixed point (2^24).
inline constexpr int kLatticeUnitBits = 24;
inline constexpr std::int64_t kLatticeUnit = std::int64_t(1) << kLatticeUnitBits;

struct CLatticeSteps {
    // M: the entry's angle number N, or 2N when N is odd, so that half a turn (|) is a
    // direction of the lattice as well (the lattices of N and 2N are the same for odd N).
    int nDirections = 0;
    // The directions a + or - turns by: M / N.
    int nTurn = 0;
    // The plane's image of a unit step in each direction, in lattice units; y points up.
    std::vector<std::int64_t> dx, dy;
    // Each direction's coordinates in the basis 1, z, ..., z^(phi(M)-1).
    std::vector<std::vector<std::int64_t>> coordinates;
};

// The steps for an angle number from 1 to kMaxLSystemAngle; none when a coefficient of the
// reduction grows beyond what the fixed point keeps exact (the turtle then draws in floating
// point).
std::optional<CLatticeSteps> MakeLatticeSteps(int nAngle);

// The coefficients of the M-th cyclotomic polynomial, lowest first; empty when one grows
// beyond 2^40.
std::vector<std::int64_t> CyclotomicPolynomial(int m);

// cos and sin of 2 pi k / m in fixed point with 62 fraction bits, computed with integer
// arithmetic alone (the same bits on every machine).
std::pair<std::int64_t, std::int64_t> FixedCosSin(std::int64_t k, std::int64_t m);
