/*
 * Checks that a `TableLoan` points a thread-local pointer at a table for its own scope and then
 * restores the former pointer, so inner loans end before outer ones.
 */
#include "core/memo/table_loan.h"

#include <gtest/gtest.h>

namespace trov {
namespace {

struct Table {
    int id = 0;
};

constinit thread_local Table* t_lent = nullptr;

TEST(TableLoan, LoansNestAndEachGivesBackWhatWasLentBefore) {
    Table outer{1};
    Table inner{2};
    {
        const TableLoan<Table> first(t_lent, outer);
        EXPECT_EQ(t_lent, &outer);
        {
            const TableLoan<Table> second(t_lent, inner);
            EXPECT_EQ(t_lent, &inner);
        }
        EXPECT_EQ(t_lent, &outer);
    }
    EXPECT_EQ(t_lent, nullptr);
}

}  // namespace
}  // namespace trov
