#pragma once
// scrpickarr: the code-picker list of a work area - m.a_id (the list
// definition) and m.dospr (the screen prefix) for the code tables 30-32 and
// 34-37; any other work area leaves both as they were.
namespace kw::management {

void scrpickarr(int workArea);

} // namespace kw::management
