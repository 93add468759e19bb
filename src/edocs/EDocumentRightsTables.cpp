#include "edocs/EDocumentRightsTables.h"

#include "core/RightsTables.h"
#include "edocs/EntegratorTanimlari.h"
#include "edocs/EBelgeKodListesi.h"

namespace darvo {

void registerEdocsRightsTables()
{
    RightsTables::declare(QString::fromLatin1(edocs::EntegratorTanimlari::HakKodu), {QStringLiteral("EFATURA_ARSIV_TANIMLAR")});
    RightsTables::declare(QString::fromLatin1(edocs::EBelgeKodListesi::HakKodu),
                          {QStringLiteral("EFATURA_CIKIS_SEKLI"), QStringLiteral("EFATURA_SENARYO")});
    // Whoever may send (edocs::maySendEDocuments) records the status
    // changes and the integrator's history of what was sent, and reads the
    // integrator's password a served firm keeps (edocs/IntegratorPassword.h),
    // or moves a workstation's old copy into its empty place. No one else
    // reads it: the work role does not (schema/0990).
    for (const auto& [code, letters] : {std::pair{"a052", "ED"}, std::pair{"a042", "ED"}, std::pair{"s004", "D"}}) {
        const QString c = QString::fromLatin1(code);
        const QString l = QString::fromLatin1(letters);
        for (const char* table : {"EFATURA_DURUM_GECISI", "EFATURA_TARIHCESI", "EFATURA_ENTEGRATOR_SIFRE"})
            RightsTables::declareAlso(c, l, QStringLiteral("INSERT"), QString::fromLatin1(table));
        RightsTables::declareAlso(c, l, QStringLiteral("SELECT"), QStringLiteral("EFATURA_ENTEGRATOR_SIFRE"));
    }
    // The senders record what the integrator says of a sent document.
    for (const auto& [code, letters] : {std::pair{"a052", "ED"}, std::pair{"a042", "ED"}, std::pair{"s004", "D"}})
        RightsTables::declareProcedures(QString::fromLatin1(code), QString::fromLatin1(letters),
                                        {QStringLiteral("FATURA_E_DURUM_GEC"), QStringLiteral("FATURA_E_ETTN_VER"),
                                         QStringLiteral("IRSALIYE_E_DURUM_GEC"), QStringLiteral("IRSALIYE_E_ETTN_VER"),
                                         QStringLiteral("IRSALIYE_E_YORUM_YAZ")});
    // The settings' change right replaces it.
    for (const char* privilege : {"UPDATE", "DELETE"})
        RightsTables::declareAlso(QStringLiteral("s004"), QStringLiteral("D"), QString::fromLatin1(privilege),
                                  QStringLiteral("EFATURA_ENTEGRATOR_SIFRE"));
    RightsTables::declareCommon({QStringLiteral("FATURA_TIPI"), QStringLiteral("FATURA_SENARYO"),
                                 QStringLiteral("FATURA_ILAVE_FATURA_TIPI"), QStringLiteral("FATURA_ODEME_SEKLI")});
}

} // namespace darvo
