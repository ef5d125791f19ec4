// The payment authority of a new-policy application paid by debit order or
// stop order: the sixth signing, after the application is recorded.
#include "signing/applicationdocuments.h"

namespace signing {

void SignPaymentAuthority(SignedCompletion&)
{
    // The authority's page, its row columns and `memsignstop` are not built yet: the signing keeps its bitmap.
}

} // namespace signing
