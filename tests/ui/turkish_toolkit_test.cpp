// What the toolkit shows of its own, as a Turkish user meets it: message
// boxes wide enough for their titles, the port setting's word when the
// machine has no print queue, and file dialogs without an English word.
//
// DARVO_SHOTS_DIR=<folder> saves the boxes and the dialog, each under a
// title bar drawn as a desktop draws it, the title cut where it does not fit.

#include "core/Settings.h"
#include "ui/MessageBoxes.h"
#include "ui/report/TextPortDialog.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

using namespace darvo;

namespace {

// The room a desktop's title bar leaves its title beside the window's icon
// and its close, maximize and minimize buttons.
constexpr int kTitleBarButtons = 100;

QFont titleBarFont()
{
    QFont f = QApplication::font();
    f.setBold(true);
    return f;
}

// The window under a title bar of the kind a desktop draws: icon room on
// the left, three buttons on the right, the title cut with "…" where it
// does not fit.
void saveTitledShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("DARVO_SHOTS_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QPixmap body = w->grab();
    constexpr int bar = 30, button = 30;
    QPixmap shot(body.width(), body.height() + bar);
    shot.fill(QColor(60, 60, 60));
    QPainter p(&shot);
    p.drawPixmap(0, bar, body);
    p.setFont(titleBarFont());
    p.setPen(Qt::white);
    const QRect text(button, 0, body.width() - button - 3 * button, bar);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(titleBarFont()).elidedText(w->windowTitle(), Qt::ElideRight, text.width()));
    for (int i = 1; i <= 3; ++i)
        p.drawRect(body.width() - i * button + 6, 6, button - 12, bar - 12);
    p.end();
    EXPECT_TRUE(shot.save(QDir(folder).filePath(name))) << name.toStdString();
}

// Runs `open`, which shows a modal window, and hands that window to `look`
// before it is closed.
void withModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = true;
        look(modal);
        if (auto* d = qobject_cast<QDialog*>(modal))
            d->done(QDialog::Rejected);
        else
            modal->close();
    });
    open();
    EXPECT_TRUE(seen) << "no modal window came up";
}

// A box's title shows whole: the box is as wide as the title in the title
// bar's bold face with the bar's buttons beside it, be it the program's own
// box, a notice ("Kayıt başarılı" under "Kayıt Bilgisi") or a question.
TEST(TurkishToolkit, MessageBoxesAreAsWideAsTheirTitlesNeed)
{
    const QString uzun = QStringLiteral("E-Fatura Gönderim Sonucu Bilgilendirmesi - Entegratör Yanıtı");
    struct Case {
        const char* shot;
        QString title;
        std::function<void(const QString&)> show;
    };
    const QList<Case> cases{
        {"kayit_basarili.png", QStringLiteral("Kayıt Bilgisi"),
         [](const QString& t) { bildirimGoster(t, QStringLiteral("Kayıt başarılı")); }},
        {"bildirim_uzun_baslik.png", uzun,
         [](const QString& t) { bildirimGoster(t, QStringLiteral("Kayıt başarılı")); }},
        {"soru_uzun_baslik.png", uzun, [](const QString& t) { evetHayir(t, QStringLiteral("Devam edilsin mi?")); }},
        {"uyari_ekrani_uzun_baslik.png", uzun,
         [](const QString& t) { UyariEkrani(0, t, QStringLiteral("Kayıt başarılı"), QStringLiteral("Tamam")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        withModal([&] { c.show(c.title); },
                  [&](QWidget* box) {
                      EXPECT_EQ(box->windowTitle(), c.title);
                      const int needed =
                          QFontMetrics(titleBarFont()).horizontalAdvance(c.title) + kTitleBarButtons;
                      EXPECT_GE(box->width(), needed);
                      saveTitledShot(box, QString::fromLatin1(c.shot));
                  });
    }
}

// With no print queue on the machine, the port setting says so, and why
// it may be, instead of an empty list; with one, it says nothing.
TEST(TurkishToolkit, ThePortSettingTellsWhenTheMachineHasNoPrintQueue)
{
    QTemporaryDir config;
    for (const QStringList& queues : {QStringList(), QStringList{QStringLiteral("HP_LaserJet")}}) {
        SCOPED_TRACE(queues.join(u',').toStdString());
        report::TextPortDialog dialog(QStringLiteral("LPT1:"), Settings(config.path()));
        dialog.installedQueues = [queues] { return queues; };
        dialog.show();
        EXPECT_EQ(dialog.KuyrukYok->isVisible(), queues.isEmpty());
        EXPECT_EQ(dialog.KuyrukListesi->count(), queues.size());
        if (queues.isEmpty()) {
            EXPECT_TRUE(dialog.KuyrukYok->text().startsWith(QStringLiteral("Bu bilgisayarda yazıcı kuyruğu bulunamadı")));
            EXPECT_TRUE(dialog.KuyrukYok->text().contains(QStringLiteral("yazdırma servisi")));
            EXPECT_TRUE(dialog.Dosya->isChecked()) << "a file is offered instead";
            saveTitledShot(&dialog, QStringLiteral("port_ayarlari_kuyruk_yok.png"));
        } else {
            EXPECT_TRUE(dialog.Kuyruk->isChecked());
        }
    }
}

// The file dialog the program opens is the toolkit's own, in Turkish: its
// labels, buttons, tips, columns, menus and the type of a folder in the list.
TEST(TurkishToolkit, TheFileDialogHasNoEnglishWord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Faturalar")));
    QFile dosya(QDir(dir.path()).filePath(QStringLiteral("fatura.txt")));
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();

    // The toolkit's own words the dialog shows, as it asks for them.
    const QStringList english{
        QStringLiteral("Folder"), QStringLiteral("File Folder"), QStringLiteral("Drive"), QStringLiteral("Look in:"),
        QStringLiteral("File name:"), QStringLiteral("File &name:"), QStringLiteral("Files of type:"),
        QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("Parent Directory"),
        QStringLiteral("Create New Folder"), QStringLiteral("List View"), QStringLiteral("Detail View"),
        QStringLiteral("&Open"), QStringLiteral("Open"), QStringLiteral("Cancel"), QStringLiteral("Name"),
        QStringLiteral("Size"), QStringLiteral("Type"), QStringLiteral("Kind"), QStringLiteral("Date Modified"),
        QStringLiteral("All Files (*)"), QStringLiteral("Computer"), QStringLiteral("&Rename"),
        QStringLiteral("&Delete"), QStringLiteral("Show &hidden files"), QStringLiteral("&New Folder"),
        QStringLiteral("Shortcut"), QStringLiteral("Unknown")};

    withModal([&] { QFileDialog::getOpenFileName(nullptr, QStringLiteral("Dosya Seç"), dir.path()); },
              [&](QWidget* modal) {
                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                  ASSERT_NE(dialog, nullptr) << "the toolkit's dialog, not the desktop's";
                  auto* list = dialog->findChild<QTreeView*>();
                  ASSERT_NE(list, nullptr);
                  QAbstractItemModel* model = list->model();
                  for (int i = 0; i < 100 && model->rowCount(list->rootIndex()) < 2; ++i)
                      QTest::qWait(20);
                  QStringList texts;
                  QString folderType;
                  for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
                      const QModelIndex name = model->index(r, 0, list->rootIndex());
                      const QString type = model->index(r, 2, list->rootIndex()).data().toString();
                      if (name.data().toString() == QStringLiteral("Faturalar"))
                          folderType = type;
                      texts << type;
                  }
                  EXPECT_EQ(folderType, QStringLiteral("Klasör"));
                  for (int c = 0; c < model->columnCount(list->rootIndex()); ++c)
                      texts << model->headerData(c, Qt::Horizontal).toString();
                  for (QLabel* l : dialog->findChildren<QLabel*>())
                      texts << l->text();
                  for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                      texts << b->text() << b->toolTip();
                  for (QComboBox* c : dialog->findChildren<QComboBox*>())
                      for (int i = 0; i < c->count(); ++i)
                          texts << c->itemText(i);
                  for (QAction* a : dialog->findChildren<QAction*>())
                      texts << a->text();
                  texts.removeAll(QString());
                  EXPECT_TRUE(texts.contains(QStringLiteral("Dosya a&dı:"))) << texts.join(u'|').toStdString();
                  for (const QString& t : std::as_const(texts))
                      EXPECT_FALSE(english.contains(t)) << t.toStdString() << " is English";
                  saveTitledShot(dialog, QStringLiteral("dosya_secim.png"));
              });
}

} // namespace
