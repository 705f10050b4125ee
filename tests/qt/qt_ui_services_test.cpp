/*
 * Drives QtUiServices against real Qt dialogs, answering each one through a WhenModal handler that
 * inspects it and presses a button. Several calls are made from a worker thread through
 * CallFromWorker, which keeps the user-interface thread's event loop running until the worker
 * finishes. This lets the tests check that boxes and dialogs are built on the application's
 * thread. The connect and transfer dialogs take a work function that receives a cancel flag. The
 * tests check that cancel only sets the flag, that the dialog stays until the work returns, and
 * that the work's return value becomes the result.
 */
#include "shell/qt/qt_ui_services.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QThread>
#include <QtTest/QTest>
#include <atomic>
#include <thread>

#include "recording/qt/CDlgKp.h"
#include "shell/qt/program_printer.h"
#include "tests/qt/modal_answer.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

using test::WhenModal;

// Runs `call` on a worker thread and keeps the user-interface thread's
// events going until it returns.
template <class F>
void CallFromWorker(F call) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        call();
        done = true;
    });
    // qWaitFor processes events while it polls, so requests the worker sends to the user-interface
    // thread can be served. It gives up after 20000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20000));
    // Joining before returning keeps the references the worker captured valid.
    worker.join();
}

TEST(QtUiServices, BoxFromAWorkerThreadIsShownOnTheUserInterfaceThreadWithoutHoldingIt) {
    QtUiServices ui;
    bool shown = false;
    std::atomic<bool> workerReturned{false};
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        shown = true;
        // ShowBox must return to the worker before the box is answered, so the flag is already set
        // when the handler runs.
        EXPECT_TRUE(workerReturned.load()) << "the worker goes on while the box is open";
        EXPECT_EQ(box->thread(), qApp->thread());
        EXPECT_EQ(box->text(), QStringLiteral("GPSポートが開けません"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("RovaZid Message"));
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    CallFromWorker([&] {
        ui.ShowBox("GPSポートが開けません", "RovaZid Message", BoxIcon::Exclamation);
        workerReturned = true;
    });
    // The worker returned before the box was answered, so events are kept going here until the
    // handler has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 10000));
}

TEST(QtUiServices, OkCancelFromAWorkerThreadReturnsTheAnswer) {
    QtUiServices ui;
    for (QMessageBox::StandardButton press : {QMessageBox::Ok, QMessageBox::Cancel}) {
        WhenModal<QMessageBox>([press](QMessageBox* box) {
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->text(), QStringLiteral("  よろしいですか ？？  "));
            box->button(press)->click();
        });
        // Starts at the opposite of the expected answer, so a call that leaves it unchanged fails.
        bool answer = press != QMessageBox::Ok;
        CallFromWorker([&] { answer = ui.AskOkCancel("  よろしいですか ？？  "); });
        EXPECT_EQ(answer, press == QMessageBox::Ok);
    }
}

TEST(QtUiServices, BoxWithoutCaptionHasNoIconAndTheProgramsTitle) {
    QtUiServices ui;
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Tavrin"));
        box->button(QMessageBox::Ok)->click();
    });
    // Called directly on the user-interface thread. An empty caption gives the program's own
    // title, and BoxIcon::None gives no icon.
    ui.ShowBox("データファイル  オープンエラー", "", BoxIcon::None);
}

TEST(QtUiServices, ConnectDialogStaysOpenAfterCancelUntilTheWorkEnds) {
    QtUiServices ui;
    std::atomic<bool> cancelSeen{false};
    bool openAfterCancel = false;
    WhenModal<QDialog>([&](QDialog* dlg) {
        EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("text"))->text(),
                  QStringLiteral("  接続中  "));
        dlg->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        // The work sleeps 200 ms after seeing the flag, so the dialog is still visible after this
        // wait only if cancel does not close it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return cancelSeen.load(); }, 5000));
        openAfterCancel = dlg->isVisible();
    });
    int result = ui.RunConnectDialog("  接続中  ", [&](const std::atomic<bool>& cancel) {
        while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cancelSeen = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the work winds down
        return 27;
    });
    EXPECT_EQ(result, 27);
    EXPECT_TRUE(openAfterCancel);
    // Once the work has returned, the dialog must be gone, with no modal widget left behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(QtUiServices, ConnectDialogClosesByItselfWhenTheWorkEnds) {
    QtUiServices ui;
    // 0 ms covers work that ends at once, and 100 ms covers work that ends a little later. Both
    // must close the dialog without any handler.
    for (int workMs : {0, 100}) {
        int result = ui.RunConnectDialog("  接続中  ", [workMs](const std::atomic<bool>&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(workMs));
            return 5;
        });
        EXPECT_EQ(result, 5);
    }
}

TEST(QtUiServices, ConnectDialogFromAWorkerThreadRunsOnTheUserInterfaceThread) {
    QtUiServices ui;
    QThread* dialogThread = nullptr;
    WhenModal<QDialog>([&](QDialog* dlg) {
        dialogThread = dlg->thread();
        dlg->reject();  // Escape: cancels, does not close
    });
    int result = 0;
    CallFromWorker([&] {
        result = ui.RunConnectDialog("  再接続中  ", [](const std::atomic<bool>& cancel) {
            while (!cancel) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 27;
        });
    });
    EXPECT_EQ(result, 27);
    EXPECT_EQ(dialogThread, qApp->thread());
}

TEST(QtUiServices, TransferDialogShowsTheLinesTheWorkSends) {
    QtUiServices ui;
    std::atomic<bool> seen{false};
    WhenModal<QDialog>([&](QDialog* dlg) {
        auto* line = dlg->findChild<QLabel*>(QStringLiteral("line"));
        ASSERT_NE(line, nullptr);
        // The lines come from the worker, so the label is polled until it holds just the latest
        // line, 3/10 日.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return line->text() == QStringLiteral("3/10 日"); }, 5000));
        seen = true;
    });
    int result = ui.RunTransferDialog(
        "データ収集中", [&](const std::atomic<bool>&, const UiServices::ShowLine& show) {
            // The work then waits for the check, which keeps the dialog open while the label is
            // read.
            for (int i = 1; i <= 3; ++i) show(std::to_string(i) + "/10 日");
            while (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return 0;
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(seen);
}

TEST(QtUiServices, MessageWindowHasNoCaptionNoButtonsAndOneText) {
    QWidget frame;
    frame.resize(800, 500);
    frame.show();
    QtUiServices ui;
    ui.SetParentWindow(&frame);
    // Returns without waiting. The window is neither modal nor answered by a handler.
    ui.ShowMessageWindow("  ファイル変換中  ");
    QPointer<QWidget> window = ui.messageWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->parentWidget(), &frame);
    EXPECT_TRUE(window->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("text"))->text(),
              QStringLiteral("  ファイル変換中  "));
    ui.HideMessageWindow();
    // HideMessageWindow destroys the window, which the QPointer shows by becoming null.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(ui.messageWindow(), nullptr);
}

TEST(QtUiServices, DelayKeepsTheUserInterfaceAlive) {
    QtUiServices ui;
    bool ticked = false;
    QTimer::singleShot(10, [&] { ticked = true; });
    // The 10 ms timer can only fire if Delay keeps processing events during its 100 ms.
    ui.Delay(100);
    EXPECT_TRUE(ticked);
}

TEST(QtUiServices, AskKpGoesThroughTheKpDialog) {
    QtUiServices ui;
    WhenModal<CDlgKp>([](CDlgKp* dlg) {
        EXPECT_EQ(dlg->edit()->text(), QStringLiteral("13"));
        dlg->edit()->setText(QStringLiteral("12.5"));
        dlg->okButton()->click();
    });
    double value = 0;
    // The dialog starts with the given 13, and the edited text 12.5 comes back through value.
    CallFromWorker([&] { EXPECT_TRUE(ui.AskKp(13, value)); });
    EXPECT_EQ(value, 12.5);
}

TEST(QtUiServices, ChooseDataFileOffersTheDataFilesOfTheFolder) {
    tav::test::TempFolder folder;
    tav::test::WriteBytes(folder.File("0612121000.DAT"), "x");
    QtUiServices ui;
    for (bool accept : {true, false}) {
        WhenModal<QFileDialog>([&](QFileDialog* dlg) {
            EXPECT_EQ(dlg->nameFilters(), QStringList{QStringLiteral("*.DAT *.dat")});
            // Canonical paths are compared so that links in the temporary folder's path do not
            // cause a mismatch.
            EXPECT_EQ(
                QFileInfo(dlg->directory().absolutePath()).canonicalFilePath(),
                QFileInfo(QString::fromStdString(folder.path().string())).canonicalFilePath());
            if (!accept) {
                dlg->reject();
                return;
            }
            // Typed into the name field, as a user would.
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Without the field the dialog is rejected, so ChooseDataFile still returns and the
            // test can go on.
            if (name == nullptr) {
                ADD_FAILURE() << "no file name field";
                dlg->reject();
                return;
            }
            EXPECT_EQ(name->text(), QStringLiteral("*.dat"));
            name->setText(QStringLiteral("0612121000.DAT"));
            QMetaObject::invokeMethod(dlg, "accept");  // the Open button
        });
        std::string chosen = ui.ChooseDataFile(folder.path().string());
        if (accept) {
            EXPECT_EQ(QFileInfo(QString::fromStdString(chosen)).fileName(),
                      QStringLiteral("0612121000.DAT"));
        } else {
            // A rejected dialog gives an empty path.
            EXPECT_EQ(chosen, "");
        }
    }
}

TEST(QtUiServices, PrintSetupReportsWhetherItWasConfirmed) {
    QtUiServices ui;
    for (bool accept : {true, false}) {
        WhenModal<QPageSetupDialog>([accept](QPageSetupDialog* dlg) {
            // The dialog edits the program's shared printer object.
            EXPECT_EQ(dlg->printer(), &ProgramPrinter());
            if (accept) {
                dlg->accept();
            } else {
                dlg->reject();
            }
        });
        // Accepting gives true and rejecting gives false.
        EXPECT_EQ(ui.RunPrintSetup(), accept);
    }
}

}  // namespace
}  // namespace tav::qt
