// SPDX-License-Identifier: MIT
#include "views/FigureTable.h"

#include <climits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// Figures are found by their exact (dx, dy), across the table's growth, and a full table
// adds no more while still finding what it holds.
TEST(FigureTableTest, FindsEachFigureByItsEndsDifference) {
    CFigureTable table;
    const auto key = [](int i) { return std::pair{(i % 2 == 0 ? 1 : -1) * i * 7919, i % 13 - 6}; };
    std::vector<CSegmentFigure*> added;
    for (int i = 0;; ++i) {
        const auto [dx, dy] = key(i);
        ASSERT_EQ(table.Find(dx, dy), nullptr) << i;
        CSegmentFigure* pFigure = table.Add(dx, dy);
        if (pFigure == nullptr) {
            break;
        }
        pFigure->ends = {{0, 0}, {dx, dy}};
        added.push_back(pFigure);
    }
    ASSERT_GT(added.size(), 1000u);
    for (std::size_t i = 0; i < added.size(); ++i) {
        const auto [dx, dy] = key(int(i));
        EXPECT_EQ(table.Find(dx, dy), added[i]) << i;
        EXPECT_EQ(added[i]->ends[1], (CPoint{dx, dy}));
    }
    EXPECT_EQ(table.Find(0, 0), nullptr);
    EXPECT_EQ(table.Find(INT_MIN, INT_MAX), nullptr);
}
