#pragma once
// The current customer and order of a reassign screen, kept by key while
// it is open (other screens may purge or renumber headers meanwhile) and
// put back when it closes. When the kept order itself was given to another
// customer, that customer is the one put back.
#include <string>

namespace kw::management {

class KeptCurrent {
public:
    // The current order and customer (m.orecno, m.nrecno) as they are now.
    void remember();
    // m.nrecno and m.orecno set again from the keys (0 for one that is gone)
    // and their values reloaded (publicvals 0).
    void restore() const;

private:
    std::string orderKey_;
    std::string orderCustomer_; // the order's customer key when remembered
    std::string customerKey_;
};

} // namespace kw::management
