#pragma once
// The modal code-list dialogs of the e-invoice fields and the status
// history of one e-invoice. A dialog is made by its caller, shown with
// exec() and read through its properties: "Tamam" gives Accepted,
// "Vazgeç" Rejected, and the third button of the withholding and exemption
// lists gives KodTemizle (the caller clears the value).

#include "db/Connection.h"
#include "db/Decimal.h"

#include <QDialog>
#include <QStringList>

#include "ui/WidgetsFwd.h"

namespace darvo {

class KodListesiPenceresi : public QDialog {
    Q_OBJECT
public:
    // The result of the third button: clear the value.
    static constexpr int KodTemizle = 2;

    QTableWidget* Grid = nullptr;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QPushButton* BtnIptal = nullptr; // only on lists that can clear their value

    // The selected row's cell; empty without a selection.
    QString hucre(int kolon) const;

protected:
    KodListesiPenceresi(const QString& baslik, const QStringList& kolonlar, const QList<QStringList>& satirlar,
                        const QString& iptalBasligi, QWidget* parent);
};

class TFrm_ParaBirimiListesi : public KodListesiPenceresi {
    Q_OBJECT
public:
    explicit TFrm_ParaBirimiListesi(QWidget* parent = nullptr);
    QString Kodu() const { return hucre(0); }
    QString Aciklamasi() const { return hucre(1); }
};

class TFrm_IstisnaListesi : public KodListesiPenceresi {
    Q_OBJECT
public:
    explicit TFrm_IstisnaListesi(QWidget* parent = nullptr);
    QString IstisnaKodu() const { return hucre(0); }
    QString Aciklamasi() const { return hucre(1); }
};

class TFrm_TevkifatListesi : public KodListesiPenceresi {
    Q_OBJECT
public:
    explicit TFrm_TevkifatListesi(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);
    qint64 Tekifat_ID() const;
    Decimal Orani() const;
    QString OraniKesirli() const { return hucre(1); }
    QString TevkifatAdi() const { return hucre(2); }
    QString TevkifatKodu() const { return hucre(0); }

private:
    QList<QPair<qint64, Decimal>> m_anahtarlar; // per row: INDEXNO and SONUC
};

// "E-Fatura Durum Tarihçesi": the readings of one invoice, newest first.
class TFrm_EFaturaDurumTarihcesi : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_EFaturaDurumTarihcesi(const QSqlDatabase& db = Connection::main(), QWidget* parent = nullptr);

    // The invoice whose history is shown; set it before showing.
    qint64 INDEXNO() const { return m_indexNo; }
    void setINDEXNO(qint64 indexNo);

    QTableWidget* Grid = nullptr;
    QPushButton* BtnKapat = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void doldur();

    QSqlDatabase m_db;
    qint64 m_indexNo = 0;
};

} // namespace darvo
