#include "stock/StokFisi.h"

namespace darvo {

const StokFisTanim& stokFisTanim(StokFisTuru tur)
{
    static const StokFisTanim tanimlar[] = {
        {StokFisTuru::Giris, QStringLiteral("Stok Giriş Fişleri"), QStringLiteral("STOK_FIS"),
         QStringLiteral("STOK_FIS_HAREKET"), 1, QStringLiteral("SG"), QStringLiteral("a022"), 2},
        // The exit slip's series is the user's (USERS.STOKFISSERINO), set by its form.
        {StokFisTuru::Cikis, QStringLiteral("Stok Çıkış Fişleri"), QStringLiteral("STOK_FIS"),
         QStringLiteral("STOK_FIS_HAREKET"), 2, QString(), QStringLiteral("a022"), 2},
        {StokFisTuru::DepoAktarim, QStringLiteral("Depo Aktarim Fişi"), QStringLiteral("STOK_DEPO_FIS"),
         QStringLiteral("STOK_DEPO_FIS_HAREKET"), -1, QStringLiteral("DA"), QStringLiteral("a251"), 10},
        {StokFisTuru::Zai, QStringLiteral("Stok Zai Fişi"), QStringLiteral("STOK_ZAI_SARF"),
         QStringLiteral("STOK_ZAI_SARF_HAREKET"), 2, QStringLiteral("SZ"), QStringLiteral("a253"), 7},
        {StokFisTuru::Sarf, QStringLiteral("Stok Sarf Fişi"), QStringLiteral("STOK_ZAI_SARF"),
         QStringLiteral("STOK_ZAI_SARF_HAREKET"), 1, QStringLiteral("SR"), QStringLiteral("a254"), 8},
        {StokFisTuru::Sair, QStringLiteral("Stok Sair Fişi"), QStringLiteral("STOK_ZAI_SARF"),
         QStringLiteral("STOK_ZAI_SARF_HAREKET"), 3, QStringLiteral("SG"), QStringLiteral("a252"), 9},
    };
    return tanimlar[static_cast<int>(tur)];
}

DocumentSpec stokFisiTanimi(StokFisTuru tur)
{
    const StokFisTanim& t = stokFisTanim(tur);
    DocumentSpec s;
    s.headerTable = t.baslikTablosu;
    s.lineTable = t.satirTablosu;
    if (t.tip >= 0) {
        s.kindField = QStringLiteral("TIP");
        s.kindValue = t.tip;
    }
    s.seriesField = QStringLiteral("FISSOL");
    s.numberField = QStringLiteral("FISSAG");
    s.visibleNumberField = QStringLiteral("FISNO");
    s.lineItemField = QStringLiteral("STOKKODU");
    s.defaultSeries = t.varsayilanSeri;
    s.rightsCode = t.hakKodu;
    // A number another workstation saved meanwhile is refused by the slip's
    // key; every kind restarts on the next number with the same words.
    s.duplicateText = QStringLiteral(" Nolu Stok Fişi Oluşturulmuş Seri No ");
    // Only the entry slip insists on a series; the others number a slip
    // without one in the series of no letters (FISNO is then the number).
    s.emptySeriesAllowed = tur != StokFisTuru::Giris;
    if (tur == StokFisTuru::Giris)
        s.emptySeriesText = QStringLiteral("Lütfen Seri Nosu Giriniz");
    // The entry and exit slips keep a slip saved without a number: they say
    // so and put the cursor into the number, nothing typed is lost.
    if (tur == StokFisTuru::Giris || tur == StokFisTuru::Cikis) {
        s.emptyNumberRefused = true;
        s.seriesTypingClearsNumber = true;
        // A number in use is found at the save, which restarts the slip on
        // the next number keeping what was typed.
        s.numberCheckedOnLeave = false;
        s.emptyNumberText = tur == StokFisTuru::Giris ? QStringLiteral("Fiş no Girilmemiş. Lüten Giriniz !")
                                                      : QStringLiteral("Fiş No Girilmemiş. Lüten Giriniz !");
    }
    // A line at price 0 (free goods) is saved like any other; only F2 and
    // closing drop one still being entered. A transfer line without a
    // quantity is refused by its own checks and stays for correction.
    s.zeroAmountLineDropped = false;
    switch (tur) {
    case StokFisTuru::Giris:
    case StokFisTuru::Cikis:
        s.totalField = QStringLiteral("GENELTOPLAM");
        // F2 keeps a line with a price and drops one without.
        s.lineAmountField = QStringLiteral("FIYAT");
        s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), QStringLiteral("TESLIM_ALAN"),
                           QStringLiteral("CARIKOD"), QStringLiteral("ODEME_TARIHI"), QStringLiteral("TARIH"),
                           QStringLiteral("IADE"), QStringLiteral("KAPALI")};
        // No slip dated before the newest entry or exit slip, unless the
        // user may change slips (a022 "D"); a slip of that same day passes.
        // Held on every path that saves the header.
        s.backDateLockCode = QStringLiteral("a022");
        s.backDateTable = QStringLiteral("STOK_FIS");
        s.backDateField = QStringLiteral("TARIH");
        // A slip of total 0, and a line of amount 0 or less, are changed and
        // deleted without the rights; an invoiced slip by nobody.
        s.rightsTotalField = QStringLiteral("GENELTOPLAM");
        s.lineRightsAmountField = QStringLiteral("TOPLAMTUTAR");
        s.lockedField = QStringLiteral("FATURANO");
        s.lockedChangeText = QStringLiteral("Stok Fişi Faturalaşmış Değişiklik Yapılamaz");
        s.lockedDeleteText = QStringLiteral("Stok Fişi Faturalaşmış Silinemez");
        break;
    case StokFisTuru::DepoAktarim:
        s.totalField = QStringLiteral("TOPLAM_TUTAR");
        // F2 keeps a line with a quantity.
        s.lineAmountField = QStringLiteral("MIKTAR");
        // A transfer moves stock between warehouses whatever its lines:
        // outside the new-slip mode every one is guarded.
        s.guardedOutsideNewSlipMode = true;
        s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("TARIH"), QStringLiteral("BASLANGICDEPO"),
                           QStringLiteral("HEDEFDEPO"), QStringLiteral("TESLIM_EDEN"), QStringLiteral("TESLIM_ALAN")};
        break;
    case StokFisTuru::Zai:
    case StokFisTuru::Sarf:
    case StokFisTuru::Sair:
        s.totalField = QStringLiteral("GENELTOPLAM");
        s.lineAmountField = QStringLiteral("FIYAT");
        s.keptOnRestart = {QStringLiteral("ACIKLAMA"), QStringLiteral("OZELKOD"), QStringLiteral("TARIH")};
        break;
    }
    return s;
}

} // namespace darvo
