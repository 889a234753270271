// File > Open Recent: the list files last opened or saved, kept between runs.
#include "frmmain.h"

#include "toolkit.h"
#include "ui_frmmain.h"
#include "usersettings.h"

#include <QFileInfo>
#include <QMenu>

void frmMain::setUpRecentLists()
{
    m_recentMenu = new QMenu(tr("Open &Recent"), this);
    m_recentMenu->setObjectName(QStringLiteral("mnuOpenRecent"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("mnuOpenRecentAction"));
    ui->mnuFile->insertMenu(ui->mnuSave, m_recentMenu);
    // Filled each time it opens, so it shows what other runs left too.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &frmMain::fillRecentLists);
    fillRecentLists();
}

void frmMain::fillRecentLists()
{
    m_recentMenu->clear();
    const QStringList lists = usersettings::recentLists();
    m_recentMenu->menuAction()->setEnabled(!lists.isEmpty());
    QStringList names;
    for (const QString &path : lists)
        names << QFileInfo(path).fileName();
    for (int i = 0; i < lists.size(); ++i) {
        const QString &path = lists.at(i);
        // The file's name, or its whole path where two lists share a name.
        QString shown = names.count(names.at(i)) > 1 ? path : names.at(i);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecentList(path); });
    }
}

void frmMain::openRecentList(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        usersettings::removeRecentList(path);
        fillRecentLists();
        toolkit().msgBox(tr("\"%1\" is no longer there, so it has been taken off the recent lists.")
                             .arg(path),
                         MsgButtons::OK);
        return;
    }
    openListCommand(path);
}

void frmMain::rememberList(const QString &path)
{
    usersettings::addRecentList(path);
    fillRecentLists();
}
