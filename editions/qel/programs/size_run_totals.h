#pragma once
// The QEL row price and the edition's two total programs.
//
// xxRowQel stands in for the common row price: the extended price nztp of
// the rows of the scanner is nztu x uprice, to the cent, exactly as the
// orders layer computes it for editions without a row price of their own
// (its size-upcharge hook included); QEL adds nothing to a row's price.
//
// xxEmtQel (update-grid flag) and xxcfcqel (update-totals flag) run after
// the common totals. The edition's tables carry no customization charge
// and nothing the second program would total (no charge field in the
// working lines, no charge table among the edition's tables), so both
// leave the totals exactly as the common steps computed them: the charges
// are in the totals because there are none to add.
namespace kw::rt {
class ProcedureRegistry;
}

namespace kw::editions::qel {

void rowPricesQel();

void registerSizeRunTotals(rt::ProcedureRegistry& registry);

} // namespace kw::editions::qel
