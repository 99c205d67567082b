#include "store/forms/catalogtools.h"

#include "common/tools.h"
#include "store/forms/appraisaldialogs.h"
#include "store/forms/commandwindow.h"
#include "store/forms/maintenancewindows.h"
#include "store/reindex.h"
#include "store/repair.h"

#include <QApplication>

namespace store::forms {

namespace {

template <typename Dialog, typename... Args>
void runDialog(Args &&...args)
{
    Dialog dialog(std::forward<Args>(args)..., QApplication::activeWindow());
    dialog.exec();
}

} // namespace

void registerCatalogueTools(Session &session, const Places &places)
{
    Session *s = &session;
    const Places where = places;
    // Open and create can change the open appraisal: they reset the caption and,
    // in single-user mode, offer a quick backup first.
    const common::Launch switching{false, true, true};
    common::registerTool("appraisal_open", [s, where, switching] {
        common::launch(*s, switching, [&] { runDialog<OpenAppraisalDialog>(*s, where); });
    });
    common::registerTool("appraisal_create", [s, where, switching] {
        common::launch(*s, switching, [&] { runDialog<CreateAppraisalDialog>(*s, where); });
    });
    common::registerTool("appraisal_delete", [s, where] {
        common::launch(*s, {false, true, false}, [&] { runDialog<DeleteAppraisalDialog>(*s, where); });
    });
    // The copy sets the caption itself when it has copied.
    common::registerTool("copytonewappraisal", [s, where] {
        common::launch(*s, {}, [&] { runDialog<CopyAppraisalDialog>(*s, where); });
    });
    common::registerTool("fixcorrupt", [s, where] {
        common::launch(*s, {}, [&] { runDialog<RepairWindow>(*s, where); });
    });
    common::registerTool("frmRepairCurrentAppraisal", [s, where] { runDialog<RepairWindow>(*s, where); });
    common::registerTool("fixdatabase", [s, where] { common::launch(*s, {}, [&] { fixdatabase(*s, where); }); });
    // A reindex that finds tables missing opens the sample: the caption follows.
    common::registerTool("reindexcurrentappraisal-run", [s, where] {
        common::launch(*s, {false, true, false}, [&] { reindexcurrentappraisal_run(*s, where); });
    });
    // Simple windows over the workspace, without a launcher.
    common::registerTool("appraisalmaint", [s] { runDialog<AppraisalMaintenanceWindow>(*s); });
    common::registerTool("command", [s] { showCommandWindow(*s); });
}

} // namespace store::forms
