#pragma once
// The window of a money slip over its rules (document/ParaFisi: the cash,
// bank and current-account slips): a SlipForm that takes the rules' Document
// and keeps the rules, is captioned by the kind's `pencere` and guarded by
// the document's rights code, titles its header by the kind's `baslik`,
// and starts each new line the same way: the popup of the kinds the slip
// offers (none for the lines the rules append themselves), the answer to
// the rules, and the cursor on to the field the rules name for the kind.
//
//   class KasaFisFormu : public ParaFisFormu<treasury::KasaFisi> {
//       KasaFisFormu(tur) : ParaFisFormu(std::make_unique<treasury::KasaFisi>(db, tur), nullptr) { ... }
//   };

#include "db/Formats.h"
#include "document/ParaFisi.h"
#include "ui/DatasetGridModel.h"
#include "ui/SlipForm.h"

#include <QTableView>

#include <memory>

namespace darvo {

template <class Fis>
class ParaFisFormu : public SlipForm {
public:
    Fis& fis() { return *m_fis; }

protected:
    ParaFisFormu(std::unique_ptr<Fis> fis, QWidget* parent) : SlipForm(fis->belgeyiVer(), parent), m_fis(std::move(fis))
    {
        setWindowTitle(m_fis->tanim().pencere);
        setRightsCode(document().spec().rightsCode);
    }

    // The header's description with the kind's title line.
    SlipHeader baslikliUstBilgi() const
    {
        SlipHeader h;
        h.title = m_fis->tanim().baslik;
        return h;
    }

    void lineStarted() override
    {
        if (m_fis->satirlarYaziliyor())
            return;
        const QString cevap = askLineKind(m_fis->popupTurleri(), [this](int t) { return m_fis->turAdi(t); });
        // F2 in the popup is F2 of the slip: the slip is finished and the
        // next one waits where a new slip starts, not in the lines of a
        // header not saved yet.
        if (cevap.trimmed() == QLatin1String("kay")) {
            runLater([this] { formKeys(Qt::Key_F2, Qt::NoModifier); });
            return;
        }
        runLater([this, cevap] {
            m_fis->turSecildi(cevap);
            if (document().lines().isEditing())
                moveToLineField(m_fis->turdanSonrakiAlan());
            grid()->setFocus();
        });
    }

    // The kind column shows the kind's name (ParaFisi::turAdi).
    void turAdlariniGoster()
    {
        setKindNames([this](int tur) { return m_fis->turAdi(tur); });
    }

    // The due date column (VADE) shows the day only.
    void vadeGunOlarakGoster()
    {
        Dataset& l = document().lines();
        linesModel()->setColumnText(linesModel()->columnOf(QStringLiteral("VADE")), [&l](int row) {
            const QVariant v = l.valueAt(row, l.fieldIndex(QStringLiteral("VADE")));
            return v.isNull() ? QString() : formatDate(v.toDate());
        });
    }

    std::unique_ptr<Fis> m_fis;
};

} // namespace darvo
