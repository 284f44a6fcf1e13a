#pragma once
// data_comm: one dial-up call, to the vendor's host or (with the flag) to
// head office. The outbox is prepared (logs exported and the edition's
// export hook for a normal call), the dialog xxcomlcs shows the settings,
// and on Launch the terminal program the settings name is started with the
// dial script as its only argument (an argument vector: blanks in paths
// need no quoting) and the root file's path in the environment value
// KWL_ROOT, the vendor tables closed meanwhile. Once the representative
// says the call is over, and only after the terminal program has ended, the
// inbox is imported and the vendor set up again.
namespace kw::comm {

void data_comm(bool headOffice);

} // namespace kw::comm
