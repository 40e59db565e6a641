// The readers of the data services' answers (QRZ's and HamQTH's XML,
// Callook's JSON) on any bytes: only a record gives a station, nothing is
// read from more than an answer can be, and what a station holds is as a
// record stores it (bounded texts, a picture address that can be fetched).

#include "FuzzSupport.h"
#include "lookup/CallookAnswer.h"
#include "lookup/Fetch.h"
#include "lookup/HamQthAnswer.h"
#include "lookup/QrzXmlAnswer.h"
#include "records/CallRecord.h"

#include <QUrl>

using namespace tarvik;

namespace
{

void check(const ServiceAnswer &answer, qsizetype size)
{
    const bool found = answer.outcome == ServiceOutcome::Found;
    if (!found && answer.station.found())
        fuzz::fail("a station from an answer that is no record");
    if (size > kMaxServiceAnswerBytes &&
        (answer.outcome != ServiceOutcome::Unreadable || !answer.sessionKey.isEmpty()))
        fuzz::fail("an answer read from more than an answer can be");
    const LookedUpStation &s = answer.station;
    for (const QString *text : {&s.fullName, &s.firstName, &s.address, &s.city, &s.country}) {
        if (text->size() > CallRecord::kTextFieldLength || text->contains(u'*') ||
            text->contains(u'\n'))
            fuzz::fail("a text not as a record stores it", *text);
    }
    if (!s.pictureAddress.isEmpty() && !isFetchableUrl(QUrl(s.pictureAddress, QUrl::StrictMode)))
        fuzz::fail("a picture address that cannot be fetched", s.pictureAddress);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUpOnce();
    const QByteArray bytes = fuzz::bytesOf(data, size).toByteArray();
    check(readQrzXmlAnswer(bytes), bytes.size());
    check(readHamQthAnswer(bytes), bytes.size());
    check(readCallookAnswer(bytes), bytes.size());
    return 0;
}
