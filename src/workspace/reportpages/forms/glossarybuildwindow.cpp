#include "workspace/reportpages/forms/glossarybuildwindow.h"

#include "common/tools.h"
#include "objtools/arearows.h"
#include "workspace/reportpages/addendumbuilds.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

QString glossaryEntriesText(store::Session &session)
{
    // The entries the report prints: rows marked deleted are no entries.
    const qsizetype n = session.isOpen(QStringLiteral("glossary"))
                            ? qsizetype(objtools::liveRows(session.area("glossary").table()).size())
                            : 0;
    return QString::number(n) + QStringLiteral(" Glossary entries added to this appraisal.");
}

GlossaryPreviewWindow::GlossaryPreviewWindow(store::Session &session, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("glossarypreview"));
    setWindowTitle(QStringLiteral("Glossary Build Complete"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLineEdit(glossaryEntriesText(session), this);
    text->setObjectName(QStringLiteral("txtEntries"));
    text->setReadOnly(true);
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(text->text()) + 24);
    layout->addWidget(text);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void registerGlossaryBuild(store::Rows &rows, QWidget *parent)
{
    store::Rows *service = &rows;
    QPointer<QWidget> over(parent);
    auto preview = [service, over] {
        QWidget *owner = QApplication::activeWindow() ? QApplication::activeWindow() : over.data();
        GlossaryPreviewWindow window(service->session(), owner);
        window.exec();
    };
    common::registerWindow(QStringLiteral("glossarypreview"), preview);
    common::registerRoutine(QStringLiteral("glossarybuild"), [service, preview] {
        // On its own the build searches the objects, and the transmittal
        // letter too while the workspace's switch for it is on.
        SearchOptions options;
        options.transmittal = service->session().var(QStringLiteral("_searchcert")).toInt() == 1;
        buildGlossary(service->session(), options);
        service->refreshAll();
        preview();
    });
}

} // namespace workspace::reportpages::forms
