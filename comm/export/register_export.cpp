/*
 * Makes the export functions callable by name from stored code. Each entry passes its arguments on
 * to one C++ function, and the two that write files on request turn a reported failure into an
 * empty name.
 */
#include "comm/export/register_export.h"

#include "comm/export/export_file.h"
#include "comm/export/export_memo.h"
#include "comm/export/export_messages.h"
#include "comm/export/export_names.h"
#include "comm/export/file_sorter.h"
#include "comm/export/session_log_export.h"
#include "core/startup/startup_runtime.h"
#include "runtime/expr/registry.h"

namespace kw::comm {

void registerExportProcedures(rt::ProcedureRegistry& registry)
{
    registry.addTyped("EXPOFNAME", [](const rt::Value& what, rt::OptionalWholeArg kind, rt::OptionalTextArg folder) {
        return expofname(what, kind, folder);
    });
    registry.addTyped("BASE36INC", [](rt::TextArg value) { return base36inc(value); });
    // The file name export343 answers is dropped, so stored code gets no result from this call.
    registry.addTyped("EXPORT343", [] { export343(); });
    // Stored code reads "" as "no file": the reason has been shown.
    registry.addTyped("EXPORTFILE",
                      [](rt::WholeArg area, rt::WholeArg kind, rt::OptionalTextArg folder,
                         rt::OptionalWholeArg memoLines) -> std::string {
                          try {
                              // ExportFailed alone becomes ""; another error goes on to the
                              // caller.
                              return exportfile(area, kind, folder, memoLines);
                          } catch (const ExportFailed&) {
                              return {};
                          }
                      });
    registry.addTyped("EXPORTMEMO", [](rt::WholeArg area, rt::OptionalTextArg folder) -> std::string {
        try {
            return exportmemo(area, folder);
        } catch (const ExportFailed&) {
            return {};
        }
    });
    registry.addTyped("EXPORTDATA", [](rt::WholeArg kind, rt::TextArg fileName) {
        // exp_fname is read at each call, not at registration, so a name set by stored code just
        // before takes effect.
        exportdata(kind, fileName, core::globalText("exp_fname"));
    });
    registry.addTyped("EXPORTMESS", [](rt::TextArg list) { exportmess(list); });
    registry.addTyped("FILESORTER", [](rt::TextArg pattern) { return filesorter(pattern); });
}

} // namespace kw::comm
