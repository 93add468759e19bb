#pragma once
// "Bakiye": the balance transfer's connection. The working year and a
// database file of that year are chosen ("ÇALIŞMA YILI", "DATABASE");
// "KAYDET" opens the transfer window (BakiyeAktarimPenceresi) from that
// file into the current firm, on the same server with the session's own
// login. The two user boxes are kept for the layout; nothing reads them.
//
// BakiyeAktarimPenceresi: the tabs "CARI AKTAR" and "STOK AKTAR", which
// are the year-end transfer's current-account and stock tabs (pages 1 and
// 0 of the transfer window) offering their re-carry buttons; each re-carry
// reads the earlier year in one snapshot and writes the current one in one
// transaction.

#include "core/Settings.h"
#include "db/Connection.h"
#include "yearend/forms/DevirSekmesi.h"

#include "ui/PlainDialog.h"

#include <QDialog>
#include <QPointer>
#include <QSqlDatabase>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace darvo {

class BakiyeAktarimPenceresi : public QDialog, public yearend::DevirOrtami {
    Q_OBJECT
public:
    // `eskiYil`: the earlier year's file; `yeniYil`: the current firm.
    BakiyeAktarimPenceresi(const ConnectionParams& eskiYil, const QSqlDatabase& yeniYil, QWidget* parent = nullptr);
    ~BakiyeAktarimPenceresi() override;

    QTabWidget* PageControl1;

    const ConnectionParams& eskiYilBaglantisi() const { return m_eskiParams; }

    // DevirOrtami
    QSqlDatabase eskiYil() const override { return m_eski; }
    QSqlDatabase yeniYil() const override { return m_yeni; }
    QDate devirTarihi() const override { return m_tarih; }
    int devirYili() const override { return m_tarih.year(); }
    bool yeniYilVardi() const override { return true; }
    bool yenidenTasi(const QString& baslik, const std::function<void(const yearend::DevirBaglami&)>& is) override;
    void yeniYilDegisti() override;

signals:
    void yenilendi();

private:
    ConnectionParams m_eskiParams;
    QString m_eskiAdi;
    QSqlDatabase m_eski;
    QSqlDatabase m_yeni;
    QDate m_tarih;
};

class TFBakiye_Connect : public PlainDialog {
    Q_OBJECT
public:
    explicit TFBakiye_Connect(QWidget* parent = nullptr);
    // `veriKlasoru`: the data folder as this workstation sees it; `ayarlar`
    // place the chosen file on the server; `oturum` is the current firm.
    TFBakiye_Connect(const QString& veriKlasoru, const Settings& ayarlar, const QSqlDatabase& oturum,
                     QWidget* parent = nullptr);
    ~TFBakiye_Connect() override;

    QComboBox* ComboBox1; // "ÇALIŞMA YILI         :"
    QComboBox* ComboBox2; // "DATABASE              :"
    QLineEdit* Edit1;     // "KULLANICI ADI       :" (not read)
    QLineEdit* Edit2;     // "KULLANICI ŞİFRE   :" (not read)
    QPushButton* BtnKaydet;

    // Fills the year list from the data folder (done when shown).
    void yillariDoldur();
    // A year chosen: its database files, the list kept when it has none.
    void yilSecildi(const QString& yil);
    // "KAYDET": opens the transfer window and closes the dialog; refused
    // without a file, or with the current firm's own file.
    void kaydet();
    // The window the last "KAYDET" opened.
    BakiyeAktarimPenceresi* pencere() const { return m_pencere; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_kok;
    Settings m_ayarlar;
    QSqlDatabase m_oturum;
    QPointer<BakiyeAktarimPenceresi> m_pencere;
};

} // namespace darvo
