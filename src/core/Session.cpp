/*
 * Creates the single Session on the first call and returns that same object afterwards.
 */
#include "core/Session.h"

namespace darvo {

Session& Session::instance()
{
    static Session s;
    return s;
}

} // namespace darvo
