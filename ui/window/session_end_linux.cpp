#include "ui/window/session_end.h"

bool is_session_end_message(const QByteArray&, void*)
{
    return false;
}
