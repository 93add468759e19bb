#pragma once
// The base of the cards of the accounts the treasury's slips move: the cash
// account (TF_Kasa_Tanim), the bank (TF_Bankalar) and the employee
// (TF_Personel). The card's rules object owns the card's dataset; the form
// asks it for a new card, shows its movements on tab 2 and changes its
// opening balance through the card's opening-balance dialog.
//
//   class TF_Bankalar : public HesapKartFormu<treasury::BankaKart, TF_Banka_Devir> {
//       TF_Bankalar(db, kart, parent)
//           : HesapKartFormu(db, std::move(kart), {"F_Bankalar", "Bankalar", "  Banka İşlemleri",
//                                                  "Bankalar", HesapTuru::Banka}, parent) {...}
//       // in the card tab: kartDugmeleri(BtnYeni, BtnKodUret, BtnKaydet, BtnKapat, BtnDevir, BANKAKODU);
//       // once the card is open: kartiIzle();
//       void durumuGoster() override;        // the buttons and totals of the card's state
//       void hareketleriListele() override;  // tab 2
//   };

#include "core/Choices.h"
#include "db/Dataset.h"
#include "treasury/DevirYazici.h"
#include "treasury/Hesap.h"
#include "treasury/forms/HareketSayfasi.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/KartForm.h"
#include "ui/TDBLabel.h"
#include "ui/WidgetUserPort.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace darvo {

// What tells one account card from another.
struct HesapKartTanimi {
    const char* nesneAdi;     // "F_Bankalar"
    const char* pencere;      // the window's caption: "Bankalar"
    const char* baslik;       // the title line above the tabs: "  Banka İşlemleri"
    const char* veriAdi;      // the navigator's caption
    treasury::HesapTuru tur;  // the card's code and name (treasury::hesapTablolari)
};

template <class Kart, class DevirPenceresi>
class HesapKartFormu : public KartForm {
public:
    Kart& kart() { return *m_kart; }

    // A request for a new record ("Yeni ... Kartı") shows the card tab with
    // a new card.
    void FormActivate() override
    {
        if (takeRequest().newRecord)
            runAction([this] {
                Sayfalar->setCurrentIndex(0);
                m_kart->yeni();
                fields().refresh();
            });
    }

    // "Devir Bilgilerini Değiştir": the opening balance of the card shown,
    // proposed as it is (or at the first day of the year), written by the
    // card's rules.
    void devirDegistir()
    {
        runAction([this] {
            Dataset& k = m_kart->kart();
            if (!k.isActive() || k.isEmpty() || k.isEditing())
                return;
            treasury::Devir oneri;
            oneri.tarih = QDate(QDate::currentDate().year(), 1, 1);
            if (const auto mevcut = m_kart->devir())
                oneri = *mevcut;
            DevirPenceresi d(m_tanim.tur, k.text(kodAlani()), k.text(adAlani()),
                             oneri, devirParaBirimleri(), this);
            if (d.exec() != QDialog::Accepted)
                return;
            if (m_kart->devirDegistir(*d.devir())) {
                durumuGoster();
                hareketleriListele();
            }
        });
    }

    // Tab 1 the card, tab 2 its movements, the rest the card's own.
    QTabWidget* Sayfalar;

protected:
    HesapKartFormu(const QSqlDatabase& db, std::unique_ptr<Kart> kart, const HesapKartTanimi& tanim, QWidget* parent)
        : KartForm(&kart->kart(), parent), m_db(db), m_kart(std::move(kart)), m_port(this, &fields()), m_tanim(tanim)
    {
        setObjectName(QLatin1String(tanim.nesneAdi));
        setWindowTitle(QString::fromUtf8(tanim.pencere));
        setRightsCode(QLatin1String(Kart::HakKodu));
        nav()->setDataSourceCaption(QString::fromUtf8(tanim.veriAdi));
        m_kart->setPort(m_port);
        // A new card, however begun, is entered on the card tab from its code:
        // the cursor is there while the code is asked, and goes on to the
        // next field once a code was given.
        m_kart->kart().afterInsert += [this](Dataset& k) {
            QWidget* kod = fields().controlOf(kodAlani());
            if (kod && kod->window()->focusWidget() == kod && !k.text(kodAlani()).trimmed().isEmpty())
                moveFocus(this, FocusMove::Next, kod);
        };
        auto* kok = new QVBoxLayout(body());
        auto* baslik = new QLabel(QString::fromUtf8(tanim.baslik), body());
        baslik->setObjectName(QStringLiteral("baslik"));
        QFont f = baslik->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        baslik->setFont(f);
        kok->addWidget(baslik);
        Sayfalar = new QTabWidget(body());
        kok->addWidget(Sayfalar);
    }

    // F2 on a card that is not being entered or changed presses this
    // button (the bank's and the employee's "Yeni ... Kartı (F2)"); while a
    // card is entered the bar's F2 saves it.
    QPushButton* f2YeniKart = nullptr;
    bool formKey(int key, Qt::KeyboardModifiers modifiers) override
    {
        if (key == Qt::Key_F2 && modifiers == Qt::NoModifier && f2YeniKart && !m_kart->kart().isEditing()
            && f2YeniKart->isEnabled()) {
            f2YeniKart->click();
            return true;
        }
        return KartForm::formKey(key, modifiers);
    }

    // The buttons and amounts of the card's state.
    virtual void durumuGoster() = 0;
    // Tab 2: the movements of the card shown.
    virtual void hareketleriListele() = 0;
    // The currencies the opening balance offers (a bank's); none by default.
    virtual Choices devirParaBirimleri() const { return {}; }

    // The card's buttons: new, generate code, save, close (KartForm's), and
    // "Devir Bilgilerini Değiştir"; the code is typed only into a new card.
    void kartDugmeleri(QPushButton* yeni, QPushButton* kodUret, QPushButton* kaydet, QPushButton* kapat,
                       QPushButton* devir, QWidget* kodKutusu)
    {
        fields().setInsertOnly({kodAlani()});
        wireCardButtons({yeni, kodUret, kaydet, kapat, Sayfalar, kodKutusu}, *m_kart);
        QObject::connect(devir, &QPushButton::clicked, this, [this] { devirDegistir(); });
    }

    // The card's state shows in its buttons; a card scrolled to shows its
    // movements while tab 2 is open, else what `baskaSayfa` lists.
    void kartiIzle(std::function<void()> baskaSayfa = {})
    {
        Dataset& k = m_kart->kart();
        connect(&k, &Dataset::stateChanged, this, [this](Dataset::State s) {
            // Before the state hides the other tabs: a new card from any tab
            // (Ctrl+Ins on the list) is written on the card tab.
            if (s == Dataset::State::Insert) {
                Sayfalar->setCurrentIndex(0);
                m_port.focus(kodAlani());
            }
            durumuGoster();
        });
        connect(&k, &Dataset::scrolled, this, [this, baskaSayfa] {
            durumuGoster();
            if (Sayfalar->currentIndex() == 1)
                runAction([this] { hareketleriListele(); });
            else if (baskaSayfa)
                runAction(baskaSayfa);
        });
    }

    // Tab 2 as a movement page: the card's movements with its balance in the
    // heading.
    void hareketleriGoster(HareketSayfasi* sayfa)
    {
        Dataset& k = m_kart->kart();
        if (!k.isActive() || k.isEmpty())
            return;
        const QString kod = k.text(kodAlani());
        sayfa->listele(kod, QStringLiteral("%1 - %2     Bakiye : %3")
                                .arg(kod, k.text(adAlani()),
                                     treasury::bakiyeGoster(k.decimal(QStringLiteral("BAKIYE")))));
    }

    QSqlDatabase m_db;
    std::unique_ptr<Kart> m_kart;
    WidgetUserPort m_port;

private:
    QString kodAlani() const { return QLatin1String(treasury::hesapTablolari(m_tanim.tur).kodAlani); }
    QString adAlani() const { return QLatin1String(treasury::hesapTablolari(m_tanim.tur).adAlani); }

    HesapKartTanimi m_tanim;
};

} // namespace darvo
