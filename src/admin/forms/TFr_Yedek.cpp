/*
 * Puts a backup run on screen and hands the user's choices to it. The buttons call the
 * admin::WebYedek object the frame owns, and that object reports back through the frame's
 * overrides, which fill the memo, move the bar, switch the cursor and the stop button and ask for
 * the password. The frame does no backup work itself.
 */
#include "admin/forms/TFr_Yedek.h"

#include "core/Session.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "ui/ErrorReporting.h"
#include "ui/InputQuery.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

admin::WebYedekBaglami TFr_Yedek::oturumBaglami()
{
    const Session& session = Session::instance();
    admin::WebYedekBaglami b;
    b.db = Connection::main();
    // filePath joins the two, as "C:/veri" and "a.dat" give "C:/veri/a.dat"; an absolute file name
    // would come back unchanged.
    b.databaseFile = QDir(session.BagliYilKlasoru).filePath(session.BagliFirmaDosyasi);
    b.sunucu = admin::webYedekSunucusu(Settings());
    return b;
}

TFr_Yedek::TFr_Yedek(admin::WebYedekBaglami baglam, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fr_Yedek"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    BtnGoster = new QPushButton(QStringLiteral("Internet Yedekleri Göster"), this);
    BtnGonder = new QPushButton(QStringLiteral("Yedek Gönder "), this);
    BtnDurdur = new QPushButton(QStringLiteral("Gönderi Durdur"), this);
    BtnGoster->setObjectName(QStringLiteral("BtnGoster"));
    BtnGonder->setObjectName(QStringLiteral("BtnGonder"));
    BtnDurdur->setObjectName(QStringLiteral("BtnDurdur"));
    BtnDurdur->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("0"), this));
    bar->addWidget(ProgressBar1, 1);
    bar->addWidget(new QLabel(QStringLiteral("100"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnGoster);
    buttons->addWidget(BtnGonder);
    buttons->addWidget(BtnDurdur);
    buttons->addStretch(1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Memo1, 1);
    l->addLayout(bar);
    l->addLayout(buttons);

    // Made after the widgets, because the run takes the frame as its screen and reports into them.
    // baglam is moved from here and must not be read afterwards.
    m_yedek = std::make_unique<admin::WebYedek>(std::move(baglam), *this);
    connect(BtnGoster, &QPushButton::clicked, this, [this] { runAction([this] { m_yedek->goster(); }); });
    connect(BtnGonder, &QPushButton::clicked, this, [this] { runAction([this] { m_yedek->gonder(); }); });
    connect(BtnDurdur, &QPushButton::clicked, this, [this] { m_yedek->durdur(); });
}

TFr_Yedek::~TFr_Yedek()
{
    // The run stops (its thread is waited for) before the widgets go.
    m_yedek.reset();
    // Gives the wait cursor back if the run ended without doing so; on a frame that is not busy it
    // changes nothing.
    mesgul(false);
}

void TFr_Yedek::memoTemizle()
{
    Memo1->clear();
}

void TFr_Yedek::memoEkle(const QString& satir)
{
    Memo1->appendPlainText(satir);
}

void TFr_Yedek::ilerleme(int yuzde)
{
    ProgressBar1->setValue(yuzde);
}

void TFr_Yedek::mesgul(bool mesgul)
{
    // Qt stacks override cursors, so each set needs its own restore. Acting only on a change keeps
    // them paired: true, true, false sets once and restores once.
    if (mesgul == m_mesgul)
        return;
    m_mesgul = mesgul;
    if (mesgul)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFr_Yedek::durdurEtkin(bool etkin)
{
    // A second press of the other buttons meanwhile does nothing: one run
    // at a time.
    const bool odakta = BtnDurdur->hasFocus();
    // Disabling a button takes the focus off it, so odakta has to be read before this line.
    BtnDurdur->setEnabled(etkin);
    if (etkin)
        BtnDurdur->setFocus();
    else if (odakta)
        BtnGonder->setFocus();
}

std::optional<QString> TFr_Yedek::sifreSor()
{
    InputRequest r;
    r.baslik = QStringLiteral("Internet Şifrenizi Giriniz");
    r.soru = QStringLiteral("Internet Şifrenizi Giriniz");
    r.gizli = true;
    return InputQuery(r, this);
}

void TFr_Yedek::hata(const QString& mesaj)
{
    ApplicationEvents1Exception(mesaj);
}

void TFr_Yedek::bitti()
{
    // Focus the user has moved to another widget of the frame, such as the memo, stays there.
    if (BtnDurdur->hasFocus() || !focusWidget())
        BtnGonder->setFocus();
}

} // namespace darvo
