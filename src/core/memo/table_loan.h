#pragma once

namespace trov {

/// A table of recent results lent to one thread for a while: while the loan lives, the thread's
/// pointer `slot` (a `thread_local` of the code that reads the table) points at `table`, and then
/// at what it held before, so loans nest.
///
/// A large table held in `thread_local` space costs every thread of the process, since each
/// thread's static block is made and cleared as the thread starts: the loader's, the audio's and
/// the rasterizer's as much as the one that uses it. The owner of the work keeps the table instead
/// and lends it to the thread that does the work; code that finds no table lent makes each result
/// afresh. Lending allocates nothing.
template <class Table>
class TableLoan {
public:
    TableLoan(Table*& slot, Table& table) : slot_(slot), before_(slot) { slot_ = &table; }
    ~TableLoan() { slot_ = before_; }
    TableLoan(const TableLoan&) = delete;
    TableLoan& operator=(const TableLoan&) = delete;

private:
    Table*& slot_;
    Table* before_;
};

}  // namespace trov
