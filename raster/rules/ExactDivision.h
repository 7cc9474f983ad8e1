// SPDX-License-Identifier: MIT
// Exact integer arithmetic for the rules: coordinates anywhere in the int range make a
// difference of 33 bits and a product of two differences of 66, so the clipping of a line
// and the crossings of a polygon edge are worked out without rounding.
#pragma once

using Int128 = __int128;

// Floor and ceiling of a / b for b > 0, in 64 bits where the operands fit (a 128-bit
// division is a library call several times slower).
template <class Int> Int FloorDiv(Int a, Int b) {
    const Int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <class Int> Int CeilDiv(Int a, Int b) {
    const Int q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}
