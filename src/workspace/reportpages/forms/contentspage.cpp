#include "workspace/reportpages/forms/contentspage.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/fieldspec.h"
#include "binding/services.h"
#include "workspace/reportpages/coverdocs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

ContentsPage::ContentsPage(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QStringLiteral("pgContents"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Here you can enter what you wish to have the table of contents entries to "
                                            "say.  Enter in for each section of the report.  Any report sections not "
                                            "used will not be printed in the table of contents."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    std::vector<workspace::forms::FieldSpec> specs;
    for (const ContentsEntry &e : contentsEntries())
        specs.push_back({e.label, e.field, e.field, workspace::forms::Entry::Text, 50,
                         "Enter the table of contents entry here", true});
    auto *grid = new QGridLayout;
    // Two columns of seven entries each.
    const std::vector<workspace::forms::FieldSpec> first(specs.begin(), specs.begin() + 7);
    const std::vector<workspace::forms::FieldSpec> second(specs.begin() + 7, specs.end());
    workspace::forms::addFields(rows, QStringLiteral("preferences"), first, grid, 0, 0, this);
    workspace::forms::addFields(rows, QStringLiteral("preferences"), second, grid, 0, 2, this);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto *defaults = new QHBoxLayout;
    auto *use = workspace::forms::button(
        QStringLiteral("cmdUseDefaults"), QStringLiteral("Use as Defaults"),
        QStringLiteral("Click here to use the current entries as defaut for future appraisal reports"), this);
    defaults->addWidget(use);
    defaults->addWidget(new QLabel(QStringLiteral("<---click here to use these as the defaults for future appraisals"), this));
    defaults->addStretch();
    layout->addLayout(defaults);
    auto *differ = new QLabel(QStringLiteral("Table of content entries are different than the report titles found on the "
                                             "report settings tab.  If you want them to be the same, enter in both "
                                             "places."),
                              this);
    differ->setWordWrap(true);
    layout->addWidget(differ);
    layout->addStretch();

    connect(use, &QPushButton::clicked, this, [this, use] {
        binding::handled(use, QStringLiteral("Click"), [this] { contentsAsDefaults(rows_.session()); });
    });
}

} // namespace workspace::reportpages::forms
