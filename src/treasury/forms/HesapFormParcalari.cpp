/*
 * Supplies the account cards with a port that answers for an absent user, an amount box and a
 * reader for the movement filter.
 */
#include "treasury/forms/HesapFormParcalari.h"

#include "core/UserPort.h"
#include "treasury/KasaKart.h"
#include "ui/MovementPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace darvo {

namespace {

class SessizPort : public UserPort {
public:
    bool allowed(const QString&, QChar) override { return false; }
    void warn(const QString&, const QString&) override {}
    bool ask(const QString&) override { return false; }
    std::optional<QString> prompt(const QString&, const QString&, const QString&, int) override { return {}; }
    void focus(const QString&) override {}
};

} // namespace

UserPort& sessizPort()
{
    // Created at the first call and kept until the program ends, so the reference stays valid; it
    // holds no state, so cards can share it.
    static SessizPort p;
    return p;
}

QLabel* tutarEtiketi(QWidget* parent, int enAzGenislik)
{
    return amountBox(parent, enAzGenislik);
}

// Sets these six members and leaves the rest of f alone. The dates are copied even when
// tarihSiniri is off, so a reader of f must look at that flag first.
void yonVeDonemiOku(treasury::YonVeDonem& f, const QCheckBox* devir, const QCheckBox* giris, const QCheckBox* cikis,
                    const QCheckBox* tarihSiniri, const QDateEdit* bas, const QDateEdit* bit)
{
    f.devir = devir->isChecked();
    f.giris = giris->isChecked();
    f.cikis = cikis->isChecked();
    f.tarihSiniri = tarihSiniri->isChecked();
    f.baslangic = bas->date();
    f.bitis = bit->date();
}

} // namespace darvo
