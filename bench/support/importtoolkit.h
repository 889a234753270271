#pragma once

#include "qtprinter.h"
#include "toolkit.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>

// The toolkit of the import benchmarks: answers every message with OK (and
// keeps it) and every duplicate dialog with No To All.
class ImportToolkit final : public Toolkit {
public:
    QStringList messages;
    MsgResult msgBox(const QString &prompt, MsgButtons) override
    {
        messages << prompt;
        return MsgResult::OK;
    }
    FileDialogResult showOpenDialog(const FileDialogRequest &) override { return {}; }
    FileDialogResult showSaveDialog(const FileDialogRequest &) override { return {}; }
    int showModal(QDialog &dlg) override
    {
        if (auto *b = dlg.findChild<QPushButton *>(QStringLiteral("cmdNoToAll")))
            b->click();
        return dlg.result();
    }
    QDate today() override { return QDate(2004, 12, 17); }
    QString shortDateText(const QDate &d) override { return d.toString(); }
    QDateTime now() override { return QDateTime(today(), QTime(12, 0)); }
    void randomize() override {}
    float rnd() override { return 0.5f; }
    void playSound(const QString &, bool) override {}
    void stopSound() override {}
    bool anotherInstanceRunning() override { return false; }
    Printer &printer() override { return m_printer; }

private:
    QtPrinter m_printer; // never printed on here
};
