#pragma once
// The client viewer's windows: the main window, the splash, the dashboard,
// the object viewer with its Go To and Search windows. They bind controls to
// the rules of viewer/viewerdata.h and share the one session's tables.

#include "viewer/viewerdata.h"

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace viewer::forms {

class PictureBox;

// The main window: no menu or status bar; closing it ends the program.
class MainWindow : public QMainWindow {
public:
    MainWindow(Build build, QWidget *parent = nullptr);
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent *event) override;
};

// Shows the splash window for two seconds of the program clock; a key or a
// click closes it sooner.
void splash(QWidget *parent = nullptr);

// The dashboard `mainform`.
class Dashboard : public QWidget {
public:
    Dashboard(store::Session &session, Build build, QWidget *parent = nullptr);
    // "Close the viewer".
    std::function<void()> onShutdown;

private:
    store::Session &session_;
    Build build_;
};

// The object viewer `objectviewer`.
class ObjectViewer : public QWidget {
public:
    ObjectViewer(store::Session &session, Build build, QWidget *parent = nullptr);
    // Redraws every field from the current object.
    void showCurrent();
    void nextObject();
    void previousObject();

protected:
    bool event(QEvent *e) override;

private:
    void goTo();
    void find();
    void setDetails();
    void enlargePicture(int which);

    store::Session &session_;
    Build build_;
    ObjectSteps steps_;
    QLineEdit *id_ = nullptr;
    QLineEdit *category_ = nullptr;
    QLineEdit *subcat_ = nullptr;
    QLineEdit *value_ = nullptr;
    QLineEdit *val1_ = nullptr;
    QLineEdit *val2_ = nullptr;
    QLineEdit *quantity_ = nullptr;
    QPlainTextEdit *info_ = nullptr;
    PictureBox *picture_ = nullptr;
    PictureBox *pictures_[3] = {};
    QLineEdit *captions_[3] = {};
    QTabWidget *tabs_ = nullptr;
    QTableWidget *setGrid_ = nullptr;
    QPushButton *media_ = nullptr;
    QPushButton *set_ = nullptr;
};

// The set grid: the current object's rows of `objectset`.
void fillSetGrid(store::Session &session, QTableWidget *grid);

// The Go To window `objectlist`: choosing a line makes its object current.
class GoToWindow : public QDialog {
public:
    GoToWindow(store::Session &session, QWidget *parent = nullptr);

private:
    QListWidget *list_ = nullptr;
};

// The Search window `search`: leaves the chosen object's serial number in `_sn`.
class SearchWindow : public QDialog {
public:
    SearchWindow(store::Session &session, QWidget *parent = nullptr);

protected:
    void done(int result) override;

private:
    void runSearch();
    store::Session &session_;
    QLineEdit *term_ = nullptr;
    QLabel *hint_ = nullptr;
    QTableWidget *results_ = nullptr;
    std::vector<uint32_t> found_;
    bool searched_ = false;
};

} // namespace viewer::forms
