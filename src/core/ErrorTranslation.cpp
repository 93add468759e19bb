/*
 * Turns database errors into Turkish texts for the user. translateDatabaseError() tries the
 * sources from the most specific to the most general: the fixed table of substrings, the text of
 * an exception raised in the database, a classified fault such as a text too long, and at last the
 * engine's own words under a general introduction. An empty or unchanged text from one step means
 * that the next one is asked. Classification goes by engine codes when there are some, and by the
 * wording of the driver's bind refusal when there are none.
 */
#include "core/ErrorTranslation.h"

#include "db/EngineErrors.h"
#include "db/Errors.h"

#include <QRegularExpression>

namespace darvo {

// Built at the first call and shared by reference afterwards. The order of the rows matters, since
// the first match wins: BANKA_VISA_DEGISMEZ contains VISA_DEGISMEZ and so must stay ahead of it.
// Check a new row against the others for such overlaps.
const QList<ErrorTranslation>& errorTranslationTable()
{
    // Rows 1 and 43 keep the engine's own quotes (row 43 stops after the
    // asterisks); doubled blanks inside some texts are the texts as users
    // have always seen them.
    static const QList<ErrorTranslation> table{
    {QStringLiteral("validation error for column FIYAT, value \"*** null ***\""),
     QStringLiteral("Seçilen Birim Stok Tanıtım Kartında Kayıtlı Değil, İkinci Birim Olarak Kayıt Edin !")},
    {QStringLiteral("CARIKOD' must have a value"),
     QStringLiteral("Cari Kod Girilmesi Gerekli !")},
    {QStringLiteral("Unable to complete network request to host"),
     QStringLiteral("Ağa Kayıt Yazılamıyor. İşlem İptal Edildi !")},
    {QStringLiteral("Invalid modify request."),
     QStringLiteral("Kayıt Değiştirilemez !")},
    {QStringLiteral("Cursor is not open"),
     QStringLiteral("İşlem Görmüş Evrak Silinemez !")},
    {QStringLiteral("BANKA_VISA_DEGISMEZ"),
     QStringLiteral("Visa Harekette Protfoy noları Değiştirilemez !")},
    {QStringLiteral("BIRIM_TANIMSIZ"),
     QStringLiteral("Seçilen Birim  Stok İçin Tanımsız !")},
    {QStringLiteral("CARIDEGISTIRILEMEZ"),
     QStringLiteral("Cari Hareket Görmüş, Değiştirilemez !")},
    {QStringLiteral("CARISILINEMEZ"),
     QStringLiteral("Cari Hareket Görmüş Silinemez !")},
    {QStringLiteral("CARI_PASIF"),
     QStringLiteral("Bu Cari Pasif Durumda İşlem Yapılamaz !")},
    {QStringLiteral("CARI_VAR"),
     QStringLiteral("Bu Cari Kod Önceden Kullanılmış ! Cari Kodu Değiştirin.")},
    {QStringLiteral("CEKNO_MEVCUT"),
     QStringLiteral("Bu Çek Numarası Önceden Verilmiş !")},
    {QStringLiteral("CEK_HAREKET_GORMUS"),
     QStringLiteral("Çek Hareket Görmüş, Üzerinde Değişiklik Yapılamaz !")},
    {QStringLiteral("DEPO_YETERSIZ"),
     QStringLiteral("Depo Miktarı İşlemin Yapilabilmesi İçin Yeterli Değil !")},
    {QStringLiteral("GENEL_DEGISTIRILEMEZ"),
     QStringLiteral("Bağlantılı Kayıtlar Var Degistirilemez !")},
    {QStringLiteral("GENEL_MUHASEBELESMIS"),
     QStringLiteral("Kayıt Muhasebeleşmiş Silinemez !")},
    {QStringLiteral("GENEL_SILINEMEZ"),
     QStringLiteral("Bağlantılı Kayıtlar Var Silinemez !")},
    {QStringLiteral("IADE_DEKONT"),
     QStringLiteral("Bağlantılı Kayıtlar Var Silinemez !")},
    {QStringLiteral("KAYIT_TEKRARI"),
     QStringLiteral("Bu Kayit Önceden Girilmiş Kayıtları Kontrol Ediniz !")},
    {QStringLiteral("KUR_GIRILMEMIS"),
     QStringLiteral("Geçerli Güne Ait Para Kuru Girilmemiş !")},
    {QStringLiteral("KUR_GIRILMIS"),
     QStringLiteral("Bir Güne Ait iki Kur Girilemez !")},
    {QStringLiteral("Onaylanmis Kaydi Silemezsiniz!"),
     QStringLiteral("Onaylanmis Kaydi Silemezsiniz!")},
    {QStringLiteral("PBIRIMI_TANIMIZ"),
     QStringLiteral("Para Birmi Tanimlanmamiş İşleme Devam Edilemez !")},
    {QStringLiteral("PERSONEL_PASIF"),
     QStringLiteral("Bu Personel Pasif Durumda İşlem  Yapilamaz !")},
    {QStringLiteral("PERSONEL_VAR"),
     QStringLiteral("Bu Personel Kod Önceden Kullanilmis ! Personel Kodu Deüiştirin.")},
    {QStringLiteral("PORTFOYNO_BOS"),
     QStringLiteral("Portfoyno Boş İşlem Yapılamaz !")},
    {QStringLiteral("SENET_HAREKET_GORMUS"),
     QStringLiteral("Senet Hareket Görmüş Üzerinde Değişiklik Yapilamaz !")},
    {QStringLiteral("STOK_PASIF"),
     QStringLiteral("Seçili Stok  Pasif Durumda İşlem yapılamaz !")},
    {QStringLiteral("STOK_TANIMLI"),
     QStringLiteral("Girilen Stok Daha Önce Tanımlanmış !")},
    {QStringLiteral("TARIH_HATALI"),
     QStringLiteral("Girilen Tarih Genel Tarih Tanımları Dışında !")},
    {QStringLiteral("URETIM_EMRI_VAR"),
     QStringLiteral("Reçetenin Bekleyen Üretim Emri Var Silinemez !")},
    {QStringLiteral("URETIM_YAPILMIS"),
     QStringLiteral("Üretim Yapılmış Fiş değiştirilemez !")},
    {QStringLiteral("VERILEN_CEK_SILINEMEZ"),
     QStringLiteral("Verilen Çek silinemez !")},
    {QStringLiteral("VERILEN_SENET_SILINEMEZ"),
     QStringLiteral("Verilen Senet Silinemez !")},
    {QStringLiteral("VISA_CIKIS"),
     QStringLiteral("Visa İşleminin Çıkışi Yapılamaz !")},
    {QStringLiteral("VISA_DEGISMEZ"),
     QStringLiteral("Tahsil Edilmiş Değişiklik Yapılamaz !")},
    {QStringLiteral("VISA_TAHSIL"),
     QStringLiteral("Tahsil Edilmis Visa Silinemez !")},
    {QStringLiteral("BIRLESTIRILMIS_IRSALIYE"),
     QStringLiteral("Fatura Kalemi Birleştirilmiş İrsaliye İçermekte. Değişiklik Yapılamaz !")},
    {QStringLiteral("STOK_URETIM_FISI_HAREKET_BI"),
     QStringLiteral("Üretim Reçetesi ve Stok Miktarlarını Kontrol Ediniz !")},
    {QStringLiteral("TOPLAM_MALIYET_ORAN_ASIMI"),
     QStringLiteral("Maliyet % si Oranları Toplamları  100 den Büyük Olamaz !")},
    {QStringLiteral("SERINO_SATILMIS"),
     QStringLiteral("Satışı yapılmış Seri No  silinemez. Önce Satış İşlemini İptal ediniz.")},
    {QStringLiteral("PARTI_ADET_EKSI_OLAMAZ"),
     QStringLiteral("Seçilen Parti - Lot Adet Sayısı EKSİ ye düşüyor !..")},
    {QStringLiteral("validation error for column \"STOK_HAREKET\".\"FIYAT\", value \"*** null ***"),
     QStringLiteral("Stok Birimi Hatalı !")},
    {QStringLiteral("Field 'STOKAD' must have a value"),
     QStringLiteral("Stok Adı Girmediniz !")},
    // The unique key of the units in stock (schema/0123): a serial number
    // the stock has in stock already.
    {QStringLiteral("STOK_SERINO_STOKTA"),
     QStringLiteral("Bu Seri No Bu Stokta Zaten Var !")},
    // A current-account slip line whose cheque, note or card item a later
    // document has moved on (schema/0152).
    {QStringLiteral("BORDRO_EVRAK_ILERLEMIS"),
     QStringLiteral("Bordro Satırındaki Evrak Daha Sonra İşlem Görmüş, Satır Değiştirilemez veya Silinemez !")},
    // A document line in a foreign currency at the lira's rate or at none
    // (the line tables of every document, schema/0020).
    {QStringLiteral("DOVIZLI_SATIR_KURSUZ"),
     QStringLiteral("Dövizli Satır 1 veya 0 Kur ile Kaydedilemez ! Belge Tarihine Ait Kuru Giriniz.")},
    };
    return table;
}

// Returns the message unchanged when no row matches; translateDatabaseError() compares the two to
// learn whether one did.
QString translateErrorMessage(const QString& message)
{
    // Replacing and testing the later rows against the replaced text would
    // give the same answer, since no Turkish text contains a later row's
    // substring; stopping at the first match says so directly.
    for (const auto& row : errorTranslationTable()) {
        // The substring may stand anywhere, because the engine surrounds an exception's name with
        // numbers, text and places.
        if (message.contains(row.substring, Qt::CaseSensitive))
            return row.text;
    }
    return message;
}

namespace {

// Our driver's refusal of a value it could not bind: "Unable to bind
// parameter 3: <why>" (db/fbsql/FbDriver.cpp words the reasons).
DatabaseFaultInfo bindFault(const QString& message)
{
    // The message may hold several lines. The multiline option lets "$" stop at the end of this
    // line, so the captured reason does not run into the next one.
    static const QRegularExpression bind(QStringLiteral("Unable to bind parameter \\d+: (.*)$"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = bind.match(message);
    if (!m.hasMatch())
        return {};
    const QString why = m.captured(1);
    DatabaseFaultInfo f;
    // These patterns are anchored at the start of the reason, so similar words inside a quoted
    // value do not decide the kind. "'12a' is not a number" gives NotConvertible with the value
    // 12a.
    static const QRegularExpression tooLarge(QStringLiteral("^the value (.*) is too large for "));
    static const QRegularExpression notNumber(QStringLiteral("^'(.*)' is not a number$"));
    static const QRegularExpression notFinite(QStringLiteral("^(.*) is not a finite number$"));
    static const QRegularExpression notDate(QStringLiteral("^'(.*)' is not a valid (date|time|timestamp)$"));
    static const QRegularExpression longText(QStringLiteral("^a text of \\d+ bytes is longer than "));
    if (const auto t = tooLarge.match(why); t.hasMatch()) {
        f.kind = DatabaseFault::NumberTooLarge;
        f.value = t.captured(1);
    } else if (const auto n = notNumber.match(why); n.hasMatch()) {
        f.kind = DatabaseFault::NotConvertible;
        f.value = n.captured(1);
    } else if (const auto i = notFinite.match(why); i.hasMatch()) {
        f.kind = DatabaseFault::NotConvertible;
        f.value = i.captured(1);
    } else if (const auto d = notDate.match(why); d.hasMatch()) {
        f.kind = DatabaseFault::NotConvertible;
        f.value = d.captured(1);
        // Chooses the date wording in databaseFaultText(); it is set for times and timestamps as
        // well.
        f.date = true;
    } else if (longText.match(why).hasMatch()) {
        // The driver's limit is in bytes, not the column's characters.
        f.kind = DatabaseFault::TextTooLong;
    } else if (why.contains(QLatin1String("cannot be converted"))) {
        // The loosest test, found anywhere in the reason, and therefore the last; it yields no
        // value to show.
        f.kind = DatabaseFault::NotConvertible;
    }
    return f;
}

// The column an engine text names: 'column "TABLE"."FIELD"' or 'column FIELD'.
QString namedColumn(const QString& message)
{
    // With two parts the second is the field, with one part the first: both "STOK_HAREKET"."FIYAT"
    // and a bare FIYAT give FIYAT.
    static const QRegularExpression column(
        QStringLiteral("column \"?([A-Za-z0-9_$]+)\"?(?:\\.\"?([A-Za-z0-9_$]+)\"?)?"));
    const QRegularExpressionMatch m = column.match(message);
    if (!m.hasMatch())
        return {};
    return m.captured(2).isEmpty() ? m.captured(1) : m.captured(2);
}

} // namespace

// The order of the tests is the order of precedence, as a vector can hold several codes. An error
// with codes that fit no test comes back without a kind, and its text is not tried as a bind
// refusal.
DatabaseFaultInfo classifyDatabaseFault(const QList<qint64>& codes, const QString& message)
{
    DatabaseFaultInfo f;
    // Looks through the whole vector, since the telling code may follow a more general one.
    const auto has = [&](qint64 c) { return codes.contains(c); };
    if (!codes.isEmpty()) {
        using namespace fbcode;
        // A lost connection shows in any place of the vector: the context
        // the client adds ("Unable to complete network request") comes first.
        if (has(NetReadError) || has(NetWriteError) || has(LostDatabaseConnection) || has(ConnectionLost)
            || has(AttachmentShutdown) || has(DatabaseShutdown) || has(BadDatabaseHandle)) {
            f.kind = DatabaseFault::ConnectionLost;
            return f;
        }
        // A user exception raised by a trigger is the database's own word,
        // whatever follows it.
        if (codes.first() == UserException)
            return f;
        if (has(StringTruncation) || has(TruncationLimits)) {
            f.kind = DatabaseFault::TextTooLong;
            // From "expected length 20, actual 35" the limit 20 is kept. Without such a text the
            // fault still counts as a text too long, and the user's message leaves the limit out.
            static const QRegularExpression limits(QStringLiteral("expected length (\\d+), actual (\\d+)"));
            if (const auto m = limits.match(message); m.hasMatch()) {
                f.maxLength = m.captured(1).toInt();
            }
            f.field = namedColumn(message);
            return f;
        }
        if (has(NumericOutOfRange) || has(IntegerOverflow) || has(FloatOverflow)) {
            f.kind = DatabaseFault::NumberTooLarge;
            f.field = namedColumn(message);
            return f;
        }
        if (has(DateRangeExceeded)) {
            f.kind = DatabaseFault::DateOutOfRange;
            return f;
        }
        if (has(ConversionError) || has(InvalidDateValue)) {
            f.kind = DatabaseFault::NotConvertible;
            // The capture is greedy and ends at the last quote of the line, so a value that itself
            // contains quotes is kept whole.
            static const QRegularExpression value(QStringLiteral("conversion error from string \"(.*)\""));
            if (const auto m = value.match(message); m.hasMatch())
                f.value = m.captured(1);
            // A plain conversion error does not tell whether a date was meant, so it gets the
            // wording that covers both numbers and dates.
            f.date = has(InvalidDateValue);
            return f;
        }
        if (has(MalformedString) || has(TransliterationFailed)) {
            // Text in a broken encoding is not quoted back, so neither value nor field is set.
            f.kind = DatabaseFault::NotConvertible;
            return f;
        }
        return f;
    }
    // No engine codes means that the engine reported nothing, which leaves the driver's own
    // refusal as the possible cause.
    return bindFault(message);
}

// The three texts are joined because the column, length or value may stand in any of them. The
// line breaks between them keep a pattern from matching across two texts.
DatabaseFaultInfo classifyDatabaseFault(const DatabaseError& error)
{
    const QSqlError& e = error.sqlError();
    return classifyDatabaseFault(error.engineCodes(), e.driverText() + QLatin1Char('\n') + e.databaseText()
                                                          + QLatin1Char('\n') + error.message());
}

// Empty for DatabaseFault::None, which translateDatabaseError() takes as "not classified" and goes
// on.
QString databaseFaultText(const DatabaseFaultInfo& f)
{
    // The blank and the brackets belong to the value, so a fault without one leaves no gap or
    // empty brackets in the sentence.
    const QString value = f.value.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(f.value);
    switch (f.kind) {
    case DatabaseFault::None:
        return {};
    case DatabaseFault::TextTooLong: {
        QString t = QStringLiteral("Girilen metin alana sığmıyor");
        if (!f.field.isEmpty())
            t += QStringLiteral(" (%1)").arg(f.field);
        // The limit is named only when one was read; a text refused by the driver has none, and
        // the sentence then ends with a full stop.
        if (f.maxLength > 0)
            t += QStringLiteral(": bu alan en çok %1 karakter alır.").arg(f.maxLength);
        else
            t += QLatin1Char('.');
        return t + QStringLiteral("\nMetni kısaltıp tekrar deneyiniz.");
    }
    // Built by appending, because the sentence bends around the field: with value 99999 and field
    // FIYAT it reads "Girilen sayı (99999) FIYAT alanının alabileceği sınırı aşıyor."
    case DatabaseFault::NumberTooLarge: {
        QString t = QStringLiteral("Girilen sayı");
        t += value;
        if (!f.field.isEmpty())
            t += QStringLiteral(" %1 alanının").arg(f.field);
        else
            t += QStringLiteral(" alanın");
        return t + QStringLiteral(" alabileceği sınırı aşıyor.\nDaha küçük bir değer girip tekrar deneyiniz.");
    }
    case DatabaseFault::NotConvertible:
        // Both places are filled by one arg() call on purpose. With two chained calls, a "%2"
        // typed by the user would be replaced in the second.
        return QStringLiteral("Girilen değer%1 %2.\nDeğeri düzeltip tekrar deneyiniz.")
            .arg(value, f.date ? QStringLiteral("geçerli bir tarih değil")
                               : QStringLiteral("bu alana uygun değil: sayı ya da tarih olarak okunamıyor"));
    case DatabaseFault::DateOutOfRange:
        return QStringLiteral("Girilen tarih geçerli tarih aralığının dışında.\nTarihi düzeltip tekrar deneyiniz.");
    case DatabaseFault::ConnectionLost:
        return QStringLiteral("Veritabanı sunucusu ile bağlantı koptu. Son işlem kaydedilmemiş olabilir.\n"
                              "Sunucunun ve ağ bağlantısının çalıştığını kontrol edip programı kapatıp yeniden "
                              "açınız; sorun sürerse sistem yöneticinize başvurunuz.");
    }
    return {};
}

// From the lines "exception 7", "-NAME", "-Stok yok" and "-At trigger 'X' line: 5, col: 3" it
// returns "Stok yok". It is empty when no user exception was raised or the expected lines are not
// found.
QString databaseExceptionText(const DatabaseError& error)
{
    if (!error.engineCodes().contains(fbcode::UserException))
        return {};
    // The engine words a raised exception as "exception <number>", then
    // "-<NAME>", then "-<the exception's text>" (one or more lines), then
    // where it was raised ("-At trigger 'X' line: 5, col: 3", "At procedure
    // ..." for each caller).
    static const QRegularExpression number(QStringLiteral("^exception \\d+$"));
    static const QRegularExpression where(QStringLiteral("^At (trigger|procedure|function|block|package)\\b"));
    const QStringList lines = error.message().split(QLatin1Char('\n'));
    qsizetype i = 0;
    // Searched for rather than taken as the first line, since other text may precede it. Without a
    // match the index ends past the list, the loop below does not run and the result is empty.
    while (i < lines.size() && !number.match(lines[i].trimmed()).hasMatch())
        ++i;
    i += 2; // the number and the name
    QStringList text;
    for (; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        // Only one hyphen is the engine's; a second one belongs to the exception's text and stays.
        // It must go before the test below, whose pattern starts at "At".
        if (line.startsWith(QLatin1Char('-')))
            line = line.mid(1);
        if (where.match(line).hasMatch())
            break;
        // Lines are gathered until the place is named, so an exception text of several lines keeps
        // its breaks.
        text << line;
    }
    return text.join(QLatin1Char('\n')).trimmed();
}

QString translateDatabaseError(const DatabaseError& error)
{
    const QString message = error.message();
    // The table comes first so that its wording wins over the exception's own text and over the
    // general fault texts.
    const QString known = translateErrorMessage(message);
    if (known != message)
        return known;
    // Any other exception of the firm database says its refusal in the
    // users' words already.
    if (const QString own = databaseExceptionText(error); !own.isEmpty())
        return own;
    // Asked after the exception's own text, since a classified fault gives only a general
    // sentence.
    const QString fault = databaseFaultText(classifyDatabaseFault(error));
    if (!fault.isEmpty())
        return fault;
    const QSqlError& e = error.sqlError();
    // Raised by the program with its own words.
    if (error.engineCodes().isEmpty() && e.driverText().isEmpty() && e.databaseText().isEmpty())
        return message;
    QString engine = message;
    // The driver's text is put in front only when the message does not contain it already, so the
    // user does not read it twice.
    if (!e.driverText().isEmpty() && !engine.contains(e.driverText()))
        engine = e.driverText() + QLatin1Char('\n') + engine;
    // The engine's words are appended rather than filled in with arg(), so a percent sign in them
    // stays as it is.
    return QStringLiteral("Veritabanı işlemi tamamlanamadı. Girişlerinizi kontrol edip tekrar deneyiniz; sorun "
                          "sürerse aşağıdaki bilgiyi sistem yöneticinize iletiniz.\n\n")
        + engine.trimmed();
}

} // namespace darvo
