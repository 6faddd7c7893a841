/*
 * Appends each launched link, then reports the scripted `answer`.
 */
#include "support/platform/recording_url_opener.h"

namespace qb {

QCoro::Task<bool> RecordingUrlOpener::launch(QUrl url)
{
    _opened.append(url);
    co_return answer;
}

} // namespace qb
