#pragma once
// The pair of account boxes of a list's filters: "Cari Kod" offers the
// accounts by code, "Ad Soyad" by name, each with "<Hepsi>" first for every
// account. A change in the box being used sets the other to the same
// account; a code typed into the code box names its account in the name
// box as it is typed.
//
// Typing into the name box narrows what it offers to the accounts whose
// name holds the typed text anywhere, letter case folded the Turkish way
// ("ı" and "I" find "IŞIK", "i" and "İ" find "İSMAİL"): the account
// picker's search (CariArama) looks them up with the text bound. Choosing
// one of them (Enter or a click in the offer) chooses that account in both
// boxes. A window may also let the user find the account in the account
// picker (pickerdenSec), from a key of its own in the name box.

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariArama;

class CariKutulari : public QObject {
    Q_OBJECT
public:
    CariKutulari(const QSqlDatabase& db, QWidget* parent);
    ~CariKutulari() override;

    QComboBox* kod() const { return m_kod; }
    QComboBox* ad() const { return m_ad; }
    QCompleter* adOnerisi() const { return m_oneri; }

    // Reads the accounts again, keeping the one chosen.
    void doldur();
    // The account the boxes name: the chosen or typed code; empty for
    // "<Hepsi>" and an empty box.
    QString secilenKod() const;
    // Chooses an account in both boxes; an empty code chooses "<Hepsi>". A
    // code the boxes do not offer (added meanwhile) is written as typed.
    void sec(const QString& kod);
    // What the name box offers for `metin` (the codes, in the box's order);
    // the window calls it as the user types.
    void adlaSuz(const QString& metin);
    QStringList sunulanKodlar() const;
    // Whether `w` is the name box or its line edit (where the focus sits).
    bool adKutusu(const QWidget* w) const;
    // Asks the account picker; the account chosen goes into both boxes.
    // False when the picker chose nothing.
    bool pickerdenSec();

private:
    void degisti(QComboBox* kaynak);

    QSqlDatabase m_db;
    QComboBox* m_kod;
    QComboBox* m_ad;
    QCompleter* m_oneri;
    class KodSuzgeci* m_suzgec;
    std::unique_ptr<CariArama> m_arama;
};

} // namespace darvo
