#include "shell/helpers/forms/calendarwindow.h"

#include "common/clock.h"
#include "common/forms/figurebox.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace shell::helpers::forms {

namespace {

QPushButton *arrow(QWidget *parent, const char *name, bool left, const char *tip)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(left ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    b->setAutoDefault(false);
    b->setAccessibleName(tip);
    return b;
}

} // namespace

CalendarWindow::CalendarWindow(const QDate &dstart, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      calendar_(dstart.isValid() ? dstart : common::clock().now().date())
{
    setObjectName("frmCal");
    setWindowTitle("Pick a date - ESC cancels");
    setModal(true);

    auto *grid = new QGridLayout;
    for (int c = 0; c < 7; ++c) {
        auto *name = new QLabel(Calendar::weekdayNames().at(c), this);
        name->setAlignment(Qt::AlignCenter);
        grid->addWidget(name, 0, c);
    }
    for (int i = 1; i <= Calendar::kButtons; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("b%1").arg(i));
        b->setAutoDefault(true); // Enter on the focused day picks it, as Space does
        b->setMinimumWidth(36);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { pick(i); });
        grid->addWidget(b, 1 + (i - 1) / 7, (i - 1) % 7);
        days_.push_back(b);
    }

    year_ = new QLineEdit(this);
    year_->setObjectName("Text1");
    year_->setInputMask("9999");
    common::forms::holdFigure(year_, common::forms::Figure::Number);
    year_->installEventFilter(this);
    month_ = new QComboBox(this);
    month_->setObjectName("Combo1");
    month_->addItems(Calendar::monthEntries());
    connect(month_, &QComboBox::activated, this, [this](int index) {
        calendar_.chooseMonth(index + 1);
        udbuttons();
    });

    QPushButton *yearBack = arrow(this, "YrSelM", true, "One year back");
    QPushButton *yearForward = arrow(this, "YrSelP", false, "One year forward");
    QPushButton *monthBack = arrow(this, "MoSelM", true, "One month back");
    QPushButton *monthForward = arrow(this, "MoSelP", false, "One month forward");
    connect(yearBack, &QPushButton::clicked, this, [this] { calendar_.yearBack(); udbuttons(); });
    connect(yearForward, &QPushButton::clicked, this, [this] { calendar_.yearForward(); udbuttons(); });
    connect(monthBack, &QPushButton::clicked, this, [this] { calendar_.monthBack(); udbuttons(); });
    connect(monthForward, &QPushButton::clicked, this, [this] { calendar_.monthForward(); udbuttons(); });

    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel("Year", this));
    controls->addWidget(yearBack);
    controls->addWidget(year_);
    controls->addWidget(yearForward);
    controls->addSpacing(12);
    controls->addWidget(new QLabel("Month", this));
    controls->addWidget(monthBack);
    controls->addWidget(month_);
    controls->addWidget(monthForward);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(controls);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    udbuttons();
}

void CalendarWindow::udbuttons()
{
    showing_ = true;
    for (int i = 1; i <= Calendar::kButtons; ++i)
        days_[size_t(i - 1)]->setText(calendar_.caption(i));
    year_->setText(QString::number(calendar_.year()));
    month_->setCurrentIndex(calendar_.month() - 1);
    days_[size_t(calendar_.focusButton() - 1)]->setFocus();
    showing_ = false;
}

void CalendarWindow::pick(int i)
{
    if (!calendar_.pick(i)) {
        days_[size_t(calendar_.focusButton() - 1)]->setFocus();
        return;
    }
    accept();
}

bool CalendarWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == year_) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, year_, &QLineEdit::selectAll); // the whole text selected on entry
        } else if (event->type() == QEvent::FocusOut && !showing_) {
            if (!calendar_.leaveYearBox(year_->text())) {
                QTimer::singleShot(0, year_, [this] { year_->setFocus(); });
                return false;
            }
            udbuttons();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void cal(store::Session &session)
{
    CalendarWindow window({}, QApplication::activeWindow());
    window.exec();
    if (window.selecteddate().isValid())
        session.setVar("_caldate", window.selecteddate());
    else
        session.releaseVar("_caldate");
}

} // namespace shell::helpers::forms
