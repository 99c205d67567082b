#include "workspace/reportpages/forms/addendumbuildpages.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/forms/figurebox.h"
#include "common/messages.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/reportpages/addendumbuilds.h"
#include "workspace/reportpages/bibliographyentry.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/linkedtextbox.h"
#include "workspace/reportpages/forms/reportlayouts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::binding::handled;
using workspace::forms::WorkspacePage;

namespace {

constexpr int kHelpTopic = 4600;

void named(QWidget *w, const QString &caption)
{
    w->setAccessibleName(caption.isEmpty() ? w->toolTip() : caption);
}

QLabel *labelFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// The five search switches, shown on both build pages and kept in step.
struct Switch {
    const char *name, *variable, *caption, *tip;
};
const Switch kSwitches[] = {
    {"chkSearchCert", "_searchcert", "Search transmittal letter also",
     "Click here to search the transmittal letter for glossary terms that match"},
    {"chkSearchSet", "_searchset", "Search set details also", ""},
    {"chkSearchCover", "_searchcover", "Search cover documents also", ""},
    {"chkSearchAddendum", "_searchaddendum", "Search addendum documents also", ""},
    {"chkSearchComparable", "_searchcomparable", "Search comparables also", ""},
};

void addSwitches(store::Rows &rows, QWidget *page, QVBoxLayout *layout)
{
    for (const Switch &s : kSwitches) {
        auto *box = workspace::forms::checkBox(QString::fromLatin1(s.name), QString::fromLatin1(s.caption),
                                               QString::fromLatin1(s.tip), page);
        named(box, box->text());
        const QString variable = QString::fromLatin1(s.variable);
        const auto show = [&rows, box, variable] { box->setChecked(rows.session().var(variable).toInt() == 1); };
        show();
        QObject::connect(box, &QCheckBox::clicked, page, [&rows, box, variable](bool on) {
            handled(box, QStringLiteral("Click"), [&rows, variable, on] { rows.setVar(variable, on ? 1 : 0); });
        });
        QObject::connect(&rows, &store::Rows::variableChanged, box, [show, variable](const QString &name) {
            if (name.compare(variable, Qt::CaseInsensitive) == 0)
                show();
        });
        QObject::connect(&rows, &store::Rows::everythingChanged, box, show);
        layout->addWidget(box);
    }
}

workspace::forms::LinkLabel *helpLink(store::Rows &rows, const QString &text, QWidget *page)
{
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), text, page);
    help->setEnabled(binding::helpAvailable());
    QObject::connect(help, &workspace::forms::LinkLabel::clicked, page, [&rows, help] {
        handled(help, QStringLiteral("Click"), [&rows] { shell::helpers::forms::openHelp(rows.session(), kHelpTopic); });
    });
    return help;
}

// Runs a build under its button: the caption says it runs, then that it is
// complete while the closing message is up, then is itself again. A failed
// build says nothing of completion (the error handler reports it).
void runBuild(QPushButton *button, const QString &building, const QString &complete,
              const std::function<void()> &build)
{
    const QString caption = button->text();
    button->setText(building);
    struct Restore {
        QPushButton *b;
        QString c;
        ~Restore() { b->setText(c); }
    } restore{button, caption};
    handled(button, QStringLiteral("Click"), [&] {
        build();
        button->setText(complete);
    });
}

// The glossary types with their "Use" boxes ticked in place.
class TypesModel : public objtools::forms::AreaModel {
public:
    TypesModel(store::Rows &rows, QObject *parent)
        : AreaModel(rows, QStringLiteral("glossarylibtype"),
                    {objtools::forms::textColumn(QStringLiteral("Glossary Entry Type to Search"), "type"),
                     {QStringLiteral("Use"), [](platform::dbf::Table &, uint32_t) { return QString(); }, "", Qt::AlignCenter}},
                    [&rows] { return objtools::visibleRows(rows.area(QStringLiteral("glossarylibtype")), "type"); },
                    parent)
    {
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == 1 && role == Qt::CheckStateRole)
            return useOf(index) ? Qt::Checked : Qt::Unchecked;
        return AreaModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (index.column() != 1 || role != Qt::CheckStateRole)
            return false;
        const bool on = value.toInt() == Qt::Checked;
        handled(this, QStringLiteral("Click"), [&] {
            rows().session().area(alias()).table().setValue(recnoAt(index.row()), "use", on);
            rows().changed(alias(), "use");
        });
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (index.column() == 1)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    bool useOf(const QModelIndex &index) const
    {
        return rows().session().area(alias()).table().value(recnoAt(index.row()), "use").toBool();
    }
};

void setAllUse(store::Rows &rows, bool on)
{
    platform::dbf::Table &types = rows.session().area(QStringLiteral("glossarylibtype")).table();
    for (uint32_t r : objtools::liveRows(types))
        types.setValue(r, "use", on);
    rows.changed(QStringLiteral("glossarylibtype"), "use");
}

bool hasLiveRows(store::Rows &rows, const char *alias)
{
    return !objtools::liveRows(rows.session().area(QString::fromLatin1(alias)).table()).empty();
}

// A built section previewed with its layout of the data folder's `reports`
// folder, over the appraisal's own table from its first entry in `order`;
// an empty section only says so.
void previewSection(store::Rows &rows, const char *alias, const char *order, const char *layout, const char *empty)
{
    if (!hasLiveRows(rows, alias)) {
        common::status(QString::fromLatin1(empty), 2000);
        return;
    }
    const QString area = QString::fromLatin1(alias);
    rows.setOrder(area, order);
    rows.goTop(area);
    store::Session &session = rows.session();
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                        platform::report::callbacks());
    listener.queue(dataFolderLayout(session, QString::fromLatin1(layout)), QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
}

class GlossaryPage : public WorkspacePage {
public:
    explicit GlossaryPage(store::Rows &rows) : rows_(rows)
    {
        setObjectName(QStringLiteral("pgGlossary"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(workspace::forms::note(
            QStringLiteral("This program will search every field of each object or item and create a custom glossary "
                           "if a word or phrase in the glossary is found.  You can optionally build a glossary for "
                           "terms found in the other areas of this appraisal."),
            this));
        layout->addWidget(workspace::forms::heading(
            QStringLiteral("Step 1-Select the areas to search (objects searched automatically)"), this));
        addSwitches(rows, this, layout);

        layout->addWidget(
            workspace::forms::heading(QStringLiteral("Step 2-Select the Glossary Library Types to search for this report"), this));
        auto *typesRow = new QHBoxLayout;
        types_ = new QTableView(this);
        types_->setObjectName(QStringLiteral("grdTypes"));
        named(types_, QStringLiteral("Glossary Entry Type to Search"));
        model_ = new TypesModel(rows, types_);
        objtools::forms::followArea(types_, model_);
        types_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        types_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        types_->setMinimumHeight(140);
        typesRow->addWidget(types_, 2);
        auto *typeButtons = new QVBoxLayout;
        auto *all = workspace::forms::button(QStringLiteral("cmdSelectAll"), QStringLiteral("Select All"),
                                             QStringLiteral("Click here to select all glossary types"), this);
        auto *none = workspace::forms::button(QStringLiteral("cmdUnselectAll"), QStringLiteral("Unselect All"),
                                              QStringLiteral("Click here to unselect all glossary types"), this);
        typeButtons->addWidget(all);
        typeButtons->addWidget(none);
        typeButtons->addWidget(workspace::forms::note(
            QStringLiteral("Each glossary library entry has a type.  You can select which types to search when "
                           "building the glossary for this appraisal.  See the setup glossary library screen for "
                           "more information."),
            this));
        typeButtons->addStretch();
        typesRow->addLayout(typeButtons, 1);
        layout->addLayout(typesRow);
        connect(all, &QPushButton::clicked, this, [this, all] {
            handled(all, QStringLiteral("Click"), [this] { setAllUse(rows_, true); });
            model_->reload();
        });
        connect(none, &QPushButton::clicked, this, [this, none] {
            handled(none, QStringLiteral("Click"), [this] { setAllUse(rows_, false); });
            model_->reload();
        });

        layout->addWidget(workspace::forms::heading(QStringLiteral("Step 3-Click Build Glossary to start the build"), this));
        build_ = workspace::forms::button(QStringLiteral("cmdBuildGlossary"), QStringLiteral("Build Glossary"),
                                          QStringLiteral("Click here to start the glossary build"), this);
        layout->addWidget(build_);
        connect(build_, &QPushButton::clicked, this, [this] {
            runBuild(build_, build_->text(), QStringLiteral("Build Glossary (Build Complete...)"), [this] {
                const BuildResult result = buildGlossary(rows_.session(), searchOptions(rows_.session()));
                rows_.refreshAll();
                build_->setText(QStringLiteral("Build Glossary (Build Complete...)"));
                common::warning(QStringLiteral("Glossary build complete"), glossaryCompleteText(result));
            });
        });

        layout->addWidget(workspace::forms::heading(
            QStringLiteral("Step 4-Add or edit additional glossary entries after building the glossary (optional)"), this));
        auto *edit = workspace::forms::button(
            QStringLiteral("cmdEditGlossary"), QStringLiteral("Edit Built Glossary"),
            QStringLiteral("Click here to view/edit/add entries to the glossary that was built for this appraisal"), this);
        edit->setEnabled(common::hasTool(QStringLiteral("glossarymaint")));
        layout->addWidget(edit);
        connect(edit, &QPushButton::clicked, this, [edit] {
            handled(edit, QStringLiteral("Click"), [] { common::runTool(QStringLiteral("glossarymaint")); });
        });

        layout->addWidget(workspace::forms::heading(QStringLiteral("Step 5-Preview the Glossary (optional)"), this));
        auto *preview = workspace::forms::button(QStringLiteral("cmdPreviewGlossary"),
                                                 QStringLiteral("Click here to preview the glossary"),
                                                 QStringLiteral("View what the glossary section of the report will look like"),
                                                 this);
        layout->addWidget(preview);
        connect(preview, &QPushButton::clicked, this, [this, preview] {
            handled(preview, QStringLiteral("Click"), [this] {
                previewSection(rows_, "glossary", "typtrm", "glossarypreview",
                               "No glossary entries found for this appraisal...Try to build a glossary.");
            });
        });

        auto *titleRow = new QHBoxLayout;
        auto *title = workspace::forms::lineEdit(
            QStringLiteral("txtGlossaryTitle"),
            QStringLiteral("Enter the title to print on the top of every page of the glossary report section"), this);
        binding::bindText(rows, title, QStringLiteral("preferences"), "ti_glo", {.maxLength = 50});
        titleRow->addWidget(labelFor(QStringLiteral("Glossary Report Section Title"), title, this));
        titleRow->addWidget(title, 1);
        named(title, QStringLiteral("Glossary Report Section Title"));
        layout->addLayout(titleRow);
        layout->addWidget(helpLink(rows, QStringLiteral("What is Glossary/Addendum?"), this));
        layout->addStretch();
    }

    void selected() override
    {
        model_->reload();
        rows_.goTop(QStringLiteral("glossarylibtype"));
        build_->setFocus();
    }

private:
    store::Rows &rows_;
    QTableView *types_ = nullptr;
    TypesModel *model_ = nullptr;
    QPushButton *build_ = nullptr;
};

class MakerPage : public WorkspacePage {
public:
    explicit MakerPage(store::Rows &rows) : rows_(rows)
    {
        setObjectName(QStringLiteral("pgMakerBio"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(workspace::forms::note(
            QStringLiteral("This program will search every field of each object or item and create a custom report "
                           "section if the artist or maker if found."),
            this));
        layout->addWidget(workspace::forms::heading(QStringLiteral("Step 1-Select Optional Areas to Search"), this));
        addSwitches(rows, this, layout);
        layout->addWidget(
            workspace::forms::heading(QStringLiteral("Step 2-Click Build Maker/Artist to start the build"), this));
        auto *build = workspace::forms::button(QStringLiteral("cmdBuildMaker"),
                                               QStringLiteral("Build Artist/Maker Report Section"), QString(), this);
        layout->addWidget(build);
        connect(build, &QPushButton::clicked, this, [this, build] {
            runBuild(build, QStringLiteral("Building Artist/Maker Report Section....."),
                     QStringLiteral("Build Artist Maker (Build Complete...)"), [this, build] {
                         const BuildResult result = buildMakers(rows_.session(), searchOptions(rows_.session()));
                         rows_.refreshAll();
                         build->setText(QStringLiteral("Build Artist Maker (Build Complete...)"));
                         common::messages().show({common::Kind::Plain, QStringLiteral("Artist/Maker build complete"),
                                                  makerCompleteText(result)});
                     });
        });
        layout->addWidget(workspace::forms::heading(
            QStringLiteral("Step 3-Add or edit additional maker/artist entries after building the maker/artist "
                           "report section (optional)"),
            this));
        auto *edit = workspace::forms::button(QStringLiteral("cmdEditMaker"),
                                              QStringLiteral("Edit Built Artist Maker Report Section"), QString(), this);
        edit->setEnabled(common::hasTool(QStringLiteral("makermaint")));
        layout->addWidget(edit);
        connect(edit, &QPushButton::clicked, this, [edit] {
            handled(edit, QStringLiteral("Click"), [] { common::runTool(QStringLiteral("makermaint")); });
        });
        layout->addWidget(
            workspace::forms::heading(QStringLiteral("Step 4-Preview the Artist/Maker Report Section (optional)"), this));
        auto *preview = workspace::forms::button(QStringLiteral("cmdPreviewMaker"),
                                                 QStringLiteral("Click here to preview the artist/maker report section"),
                                                 QString(), this);
        layout->addWidget(preview);
        connect(preview, &QPushButton::clicked, this, [this, preview] {
            handled(preview, QStringLiteral("Click"), [this] {
                previewSection(rows_, "maker", "term", "makerpreview",
                               "No artist/maker entries found for this appraisal...Try to build an artist/maker "
                               "report section.");
            });
        });

        auto *titleRow = new QHBoxLayout;
        auto *title = workspace::forms::lineEdit(
            QStringLiteral("txtMakerTitle"),
            QStringLiteral("Enter the title to print on the top of every page of the artist/maker bio report section"),
            this);
        binding::bindText(rows, title, QStringLiteral("preferences"), "ti_maker", {.maxLength = 50});
        titleRow->addWidget(labelFor(QStringLiteral("Artist/Maker Report Section Title"), title, this));
        titleRow->addWidget(title, 1);
        named(title, QStringLiteral("Artist/Maker Report Section Title"));
        layout->addLayout(titleRow);
        layout->addWidget(workspace::forms::note(
            QStringLiteral("Setting the folder on your computer where the artist/maker images are stored will save a "
                           "lot of time attaching images to artists/makers.  Images should be on your computer disk, "
                           "not a CD or camera memory card.  This only needs to be set once."),
            this));
        layout->addWidget(workspace::forms::note(
            QStringLiteral("Use the Setup - Setup Veririzev Information screen to set the folder location for your "
                           "artist/maker images."),
            this));
        layout->addWidget(helpLink(rows, QStringLiteral("What is Artist/Maker Bio?"), this));
        layout->addStretch();
    }

private:
    store::Rows &rows_;
};

// The library list, its sorting column's header in bold.
class BiblioModel : public objtools::forms::AreaModel {
public:
    BiblioModel(store::Rows &rows, QObject *parent)
        : AreaModel(rows, QStringLiteral("biblio"),
                    {objtools::forms::textColumn(QStringLiteral("Author"), "author"),
                     objtools::forms::textColumn(QStringLiteral("Title"), "title")},
                    [&rows] { return objtools::visibleRows(rows.area(QStringLiteral("biblio"))); }, parent)
    {
    }
    int bold = 0;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::FontRole) {
            QFont f;
            f.setBold(section == bold);
            return f;
        }
        return AreaModel::headerData(section, orientation, role);
    }
};

class BibliographyPage : public WorkspacePage {
public:
    explicit BibliographyPage(store::Rows &rows) : rows_(rows)
    {
        setObjectName(QStringLiteral("pgBibliography"));
        auto *columns = new QHBoxLayout(this);
        auto *left = new QVBoxLayout;
        auto *title = workspace::forms::lineEdit(QStringLiteral("txtBiblioTitle"),
                                                 QStringLiteral("Enter the title to print at the top of the report for "
                                                                "this addendum"),
                                                 this);
        left->addWidget(labelFor(QStringLiteral("In the field below enter title for this bibliography page"), title, this));
        left->addWidget(title);
        named(title, QStringLiteral("In the field below enter title for this bibliography page"));
        binding::bindText(rows, title, QStringLiteral("customer"), "bibliot", {.maxLength = 50});
        text_ = new LinkedTextBox(this);
        text_->setObjectName(QStringLiteral("edtBiblio"));
        text_->setToolTip(QStringLiteral("Enter the bibliography or select from the library"));
        text_->setTabChangesFocus(true);
        named(text_, QStringLiteral("Bibliography"));
        binding::bindMemo(rows, text_, QStringLiteral("customer"), "biblio");
        left->addWidget(text_, 1);
        auto *spell = workspace::forms::button(QStringLiteral("cmdSpellBiblio"), QStringLiteral("Spell Check Bibliography"),
                                               QStringLiteral("Click here to spell check"), this);
        spell->setEnabled(common::hasTool(QStringLiteral("spellbiblio")));
        connect(spell, &QPushButton::clicked, this, [this, spell] {
            handled(spell, QStringLiteral("Click"), [this] {
                common::runTool(QStringLiteral("spellbiblio"));
                rows_.changed(QStringLiteral("customer"), "biblio");
            });
        });
        left->addWidget(spell);
        columns->addLayout(left, 3);

        auto *right = new QVBoxLayout;
        library_ = new QTableView(this);
        library_->setObjectName(QStringLiteral("grdBiblio"));
        library_->setToolTip(QStringLiteral("Double click the library document to copy to this appraisal"));
        right->addWidget(labelFor(QStringLiteral("Bibliography Document Library"), library_, this));
        named(library_, QStringLiteral("Bibliography Document Library"));
        model_ = new BiblioModel(rows, library_);
        model_->setReadOnly(true);
        objtools::forms::followArea(library_, model_);
        library_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        library_->horizontalHeader()->setToolTip(QStringLiteral("Click column header to sort"));
        library_->horizontalHeader()->setStretchLastSection(true);
        library_->setMinimumWidth(300);
        right->addWidget(library_, 1);
        right->addWidget(new QLabel(QStringLiteral("(Double click to add to appraisal)"), this));
        connect(model_, &objtools::forms::AreaModel::headerClicked, this, [this](int column) { sortBy(column); });
        connect(library_, &QTableView::doubleClicked, this, [this] { copy(); });

        append_ = workspace::forms::checkBox(
            QStringLiteral("chkAppendBiblio"), QStringLiteral("Append to what is already in bibliography"),
            QStringLiteral("Check this box to append the selected document to what is already in the bibliography for "
                           "this appraisal"),
            this);
        named(append_, append_->text());
        right->addWidget(append_);
        connect(append_, &QCheckBox::clicked, this, [this](bool on) {
            handled(append_, QStringLiteral("Click"), [this, on] { rows_.setVar(QStringLiteral("_addbiblio"), on ? 1 : 0); });
        });
        connect(&rows, &store::Rows::variableChanged, this, [this](const QString &name) {
            if (name.compare(QStringLiteral("_addbiblio"), Qt::CaseInsensitive) == 0)
                showAppend();
        });
        copy_ = workspace::forms::button(
            QStringLiteral("cmdCopyBiblio"), QStringLiteral("Copy Selected To Bibliography"),
            QStringLiteral("Click here to copy the selected library document to the bibliography for this appraisal"),
            this);
        copy_->setEnabled(hasLiveRows(rows, "biblio"));
        connect(copy_, &QPushButton::clicked, this, [this] { copy(); });
        auto *clear = workspace::forms::button(QStringLiteral("cmdClearBiblio"), QStringLiteral("Clear Bibliography"),
                                               QStringLiteral("Click here to clear the bibliography"), this);
        connect(clear, &QPushButton::clicked, this, [this, clear] {
            handled(clear, QStringLiteral("Click"), [this] {
                clearBibliography(rows_.session());
                rows_.changed(QStringLiteral("customer"), "biblio");
            });
        });
        right->addWidget(copy_);
        right->addWidget(clear);
        columns->addLayout(right, 2);
        sortBy(0);
        showAppend();
    }

private:
    void showAppend() { append_->setChecked(rows_.session().var(QStringLiteral("_addbiblio")).toInt() == 1); }

    void sortBy(int column)
    {
        rows_.setOrder(QStringLiteral("biblio"), column == 1 ? "title" : "author");
        model_->bold = column == 1 ? 1 : 0;
        model_->reload();
        emit model_->headerDataChanged(Qt::Horizontal, 0, 1);
    }

    void copy()
    {
        if (!copy_->isEnabled())
            return;
        handled(copy_, QStringLiteral("Click"), [this] {
            copyToBibliography(rows_.session());
            rows_.changed(QStringLiteral("customer"), "biblio");
            rows_.varChanged(QStringLiteral("_addbiblio"));
        });
    }

    store::Rows &rows_;
    QPlainTextEdit *text_ = nullptr;
    QTableView *library_ = nullptr;
    BiblioModel *model_ = nullptr;
    QCheckBox *append_ = nullptr;
    QPushButton *copy_ = nullptr;
};

class AddendumOrderPage : public WorkspacePage {
public:
    explicit AddendumOrderPage(store::Rows &rows) : rows_(rows)
    {
        setObjectName(QStringLiteral("pgAddendumOrder"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(workspace::forms::note(
            QStringLiteral("Here you can set the order in which the addendum type print in the addendum section of the "
                           "report (with the exception of the Glossary and Addendum Images ).  Enter the # in order you "
                           "wish each addendum to print."),
            this));
        layout->addWidget(workspace::forms::note(
            QStringLiteral("The addendum images always prints first in the addendum section and the Glossary always "
                           "print second  in the addendum section, followed by the addendums listed here in the order "
                           "you select."),
            this));
        auto *grid = new QGridLayout;
        grid->addWidget(workspace::forms::heading(QStringLiteral("Section"), this), 0, 0);
        grid->addWidget(workspace::forms::heading(QStringLiteral("Order"), this), 0, 1);
        int row = 1;
        for (const AddendumOrder &o : addendumOrders()) {
            auto *box = workspace::forms::lineEdit(QStringLiteral("txt") + QString::fromLatin1(o.field), QString(), this);
            box->setMaxLength(1);
            box->setValidator(new QIntValidator(0, 9, box));
            common::forms::holdFigure(box, common::forms::Figure::Number);
            box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 16);
            named(box, QString::fromLatin1(o.caption));
            grid->addWidget(labelFor(QString::fromLatin1(o.caption), box, this), row, 0);
            grid->addWidget(box, row, 1);
            ++row;
            const std::string field = o.field;
            boxes_.push_back({box, field});
            // A digit goes into the table as it is typed; a box left empty
            // shows the stored number again when the focus leaves it.
            connect(box, &QLineEdit::textEdited, this, [this, box, field](const QString &text) {
                if (text.isEmpty())
                    return;
                handled(box, QStringLiteral("InteractiveChange"), [this, field, text] {
                    rows_.session().area(QStringLiteral("customer")).replace(field, text.toInt());
                    rows_.changed(QStringLiteral("customer"), field);
                });
            });
            connect(box, &QLineEdit::editingFinished, this, [this] { load(); });
            box->installEventFilter(this);
        }
        grid->setColumnStretch(2, 1);
        layout->addLayout(grid);
        auto *defaults = workspace::forms::button(QStringLiteral("cmdSetAddendumDefault"), QStringLiteral("Use as Defaults"),
                                                  QString(), this);
        defaults->setFocusPolicy(Qt::ClickFocus);
        connect(defaults, &QPushButton::clicked, this, [this, defaults] {
            handled(defaults, QStringLiteral("Click"), [this] { addendumOrderAsDefaults(rows_.session()); });
        });
        layout->addWidget(defaults, 0, Qt::AlignLeft);
        layout->addWidget(workspace::forms::note(
            QStringLiteral("Click the Use as Defaults button to save the addendum order  for future appraisals"), this));
        layout->addStretch();
        load();
        connect(&rows, &store::Rows::everythingChanged, this, [this] { load(); });
        connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
            if (alias.compare(QStringLiteral("customer"), Qt::CaseInsensitive) == 0)
                load();
        });
    }

    void selected() override { load(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            load();
        return WorkspacePage::eventFilter(watched, event);
    }

private:
    void load()
    {
        platform::dbf::Cursor &customer = rows_.session().area(QStringLiteral("customer"));
        for (const auto &[box, field] : boxes_)
            box->setText(customer.atRow() ? QString::number(customer.value(field).toInt()) : QString());
    }

    store::Rows &rows_;
    std::vector<std::pair<QLineEdit *, std::string>> boxes_;
};

} // namespace

void registerAddendumBuildPages()
{
    registerAddendumPage(QStringLiteral("pgGlossary"),
                         [](store::Rows &rows, workspace::forms::AppraisalWindow &) { return new GlossaryPage(rows); });
    registerAddendumPage(QStringLiteral("pgMakerBio"),
                         [](store::Rows &rows, workspace::forms::AppraisalWindow &) { return new MakerPage(rows); });
    registerAddendumPage(QStringLiteral("pgBibliography"),
                         [](store::Rows &rows, workspace::forms::AppraisalWindow &) { return new BibliographyPage(rows); });
    registerAddendumPage(QStringLiteral("pgAddendumOrder"), [](store::Rows &rows, workspace::forms::AppraisalWindow &) {
        return new AddendumOrderPage(rows);
    });
}

} // namespace workspace::reportpages::forms
