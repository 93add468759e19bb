#include "accounts/AcikKalemler.h"

#include <stdexcept>

namespace darvo {

report::Report acikKalemRaporu(const QSqlDatabase&, AcikKalemRaporu, const AcikKalemKriteri&)
{
    throw std::runtime_error("Açık kalem analizi bu sürümde henüz yok.");
}

} // namespace darvo
