/*
 * Runs a carry, handed in as a callable, under a modal progress dialog on the calling thread, and
 * shows a finished report in a dialog of its own. The callable receives a DevirIlerlemesi whose
 * two hooks update the dialog and poll its cancel button. Both hooks also pump the event loop, so
 * the dialog repaints and takes clicks while the callable keeps calling them. The outcome is a
 * report, or an empty optional once a message has told of the failure.
 */
#include "yearend/forms/DevirYurutucu.h"

#include "db/Errors.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace darvo::yearend {

// Exceptions other than DevirHatasi and DatabaseError pass on to the caller without a message.
std::optional<DevirRaporu> pencereliCalistir(QWidget* parent, const QString& baslik,
                                             const std::function<DevirRaporu(DevirIlerlemesi&)>& is)
{
    // A range of 0 to 0 makes Qt draw a busy bar, which serves until a total is known.
    QProgressDialog pencere(baslik, QStringLiteral("İptal"), 0, 0, parent);
    pencere.setWindowTitle(baslik);
    pencere.setWindowModality(Qt::WindowModal);
    pencere.setMinimumDuration(0);
    pencere.setMinimumWidth(520);
    pencere.show();
    // The callable holds this thread, so the window has to be drawn before it starts.
    QApplication::processEvents();

    DevirIlerlemesi ilerleme;
    // The hooks hold the window by reference and are valid just until this function returns. At 50
    // of 200 rows the label ends in "50 / 200" and the bar stands at 50 of 200; with a total of 0
    // it ends in "50" and the bar is a busy one.
    ilerleme.bildir = [&pencere](const QString& adim, qint64 yapilan, qint64 toplam) {
        pencere.setLabelText(toplam > 0 ? QStringLiteral("%1\n%2 / %3").arg(adim).arg(yapilan).arg(toplam)
                                        : QStringLiteral("%1\n%2").arg(adim).arg(yapilan));
        pencere.setMaximum(toplam > 0 ? int(std::min<qint64>(toplam, INT_MAX)) : 0);
        if (toplam > 0)
            pencere.setValue(int(std::min<qint64>(yapilan, toplam)));
        QApplication::processEvents();
    };
    ilerleme.iptalMi = [&pencere] {
        // A click on the cancel button waits in the event queue; were it not delivered here,
        // wasCanceled() would still answer false.
        QApplication::processEvents();
        return pencere.wasCanceled();
    };
    try {
        DevirRaporu rapor = is(ilerleme);
        pencere.reset();
        return rapor;
    } catch (const DevirHatasi& e) {
        pencere.reset();
        bildirimGoster(baslik, e.iptalMi() ? QStringLiteral("İşlem iptal edildi. Hiçbir şey değişmedi.\r") + e.metin()
                                           : QStringLiteral("İşlem yapılamadı, hiçbir şey değişmedi.\r") + e.metin());
    } catch (const DatabaseError& e) {
        pencere.reset();
        // The place of a database error is taken from the progress object: step and key as "step /
        // key", or the step alone while no key is set.
        const QString yer = ilerleme.anahtar().isEmpty() ? ilerleme.adim()
                                                         : ilerleme.adim() + QStringLiteral(" / ") + ilerleme.anahtar();
        bildirimGoster(baslik, QStringLiteral("İşlem yapılamadı, hiçbir şey değişmedi.\r") + yer + QStringLiteral(": ") +
                                   e.message());
    }
    return std::nullopt;
}

void raporuGoster(QWidget* parent, const QString& baslik, const DevirRaporu& rapor)
{
    QDialog d(parent);
    d.setWindowTitle(baslik);
    d.resize(900, 560);
    auto* lay = new QVBoxLayout(&d);
    const QList<KontrolSonucu> hatalar = rapor.hatalilar();
    lay->addWidget(new QLabel(hatalar.isEmpty()
                                  ? QStringLiteral("Bütün kontroller tuttu (%1 kontrol).").arg(rapor.kontroller.size())
                                  : QStringLiteral("%1 kontrol tutmadı (%2 kontrolden).")
                                        .arg(hatalar.size())
                                        .arg(rapor.kontroller.size()),
                              &d));
    auto* tablo = new QTableWidget(&d);
    tablo->setColumnCount(5);
    tablo->setHorizontalHeaderLabels({QStringLiteral("Durum"), QStringLiteral("Kontrol"), QStringLiteral("Anahtar"),
                                      QStringLiteral("Beklenen"), QStringLiteral("Bulunan")});
    // Starts from the failing checks and appends the passed ones in report order: A passed, B
    // failed, C passed gives the rows B, A, C.
    QList<KontrolSonucu> sirali = hatalar;
    for (const KontrolSonucu& k : rapor.kontroller)
        if (k.tamam())
            sirali << k;
    tablo->setRowCount(int(sirali.size()));
    for (int r = 0; r < sirali.size(); ++r) {
        const KontrolSonucu& k = sirali[r];
        const QStringList hucreler{k.tamam() ? QStringLiteral("Tamam") : QStringLiteral("HATA"), k.kontrol, k.anahtar,
                                   k.beklenen, k.bulunan};
        for (int c = 0; c < hucreler.size(); ++c)
            tablo->setItem(r, c, new QTableWidgetItem(hucreler[c]));
    }
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(tablo, 3);
    if (!rapor.notlar.isEmpty()) {
        lay->addWidget(new QLabel(QStringLiteral("Seçeneklerle değişen tutarlar:"), &d));
        auto* notlar = new QTableWidget(int(rapor.notlar.size()), 3, &d);
        notlar->setHorizontalHeaderLabels({QStringLiteral("Bölüm"), QStringLiteral("Anahtar"), QStringLiteral("Açıklama")});
        for (int r = 0; r < rapor.notlar.size(); ++r) {
            notlar->setItem(r, 0, new QTableWidgetItem(rapor.notlar[r].adim));
            notlar->setItem(r, 1, new QTableWidgetItem(rapor.notlar[r].anahtar));
            notlar->setItem(r, 2, new QTableWidgetItem(rapor.notlar[r].metin));
        }
        notlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
        notlar->horizontalHeader()->setStretchLastSection(true);
        lay->addWidget(notlar, 1);
    }
    auto* tuslar = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    tuslar->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    // Close has the reject role, so the button box emits rejected(), which ends exec() below.
    QObject::connect(tuslar, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lay->addWidget(tuslar);
    d.exec();
}

} // namespace darvo::yearend
