#pragma once
// The database layer in one include: connection, query objects, bound values,
// errors, and the short transaction of the branch counters. See docs/data.md.
#include "data/connection.h"
#include "data/error.h"
#include "data/query.h"
#include "data/transaction.h"
#include "data/value.h"
