#pragma once

#include "platform/lazylibrary.h"

#include <mysql.h>

namespace data {

/**
 * The database connector's functions. Its library (with the TLS libraries it
 * needs) is opened by the first connection, not when the program starts: the
 * login window shows before any connection is made.
 */
struct Connector
{
    platform::LazyLibrary library{"mariadb", 3, "The database connection"};
    BRANNOCK_LAZY_FUNCTION(mysql_server_init);
    BRANNOCK_LAZY_FUNCTION(mariadb_get_infov);
    BRANNOCK_LAZY_FUNCTION(mysql_affected_rows);
    BRANNOCK_LAZY_FUNCTION(mysql_autocommit);
    BRANNOCK_LAZY_FUNCTION(mysql_close);
    BRANNOCK_LAZY_FUNCTION(mysql_commit);
    BRANNOCK_LAZY_FUNCTION(mysql_errno);
    BRANNOCK_LAZY_FUNCTION(mysql_error);
    BRANNOCK_LAZY_FUNCTION(mysql_fetch_fields);
    BRANNOCK_LAZY_FUNCTION(mysql_fetch_row);
    BRANNOCK_LAZY_FUNCTION(mysql_field_count);
    BRANNOCK_LAZY_FUNCTION(mysql_free_result);
    BRANNOCK_LAZY_FUNCTION(mysql_get_socket);
    BRANNOCK_LAZY_FUNCTION(mysql_get_ssl_cipher);
    BRANNOCK_LAZY_FUNCTION(mysql_init);
    BRANNOCK_LAZY_FUNCTION(mysql_insert_id);
    BRANNOCK_LAZY_FUNCTION(mysql_next_result);
    BRANNOCK_LAZY_FUNCTION(mysql_num_fields);
    BRANNOCK_LAZY_FUNCTION(mysql_optionsv);
    BRANNOCK_LAZY_FUNCTION(mysql_read_query_result);
    BRANNOCK_LAZY_FUNCTION(mysql_real_connect);
    BRANNOCK_LAZY_FUNCTION(mysql_real_query);
    BRANNOCK_LAZY_FUNCTION(mysql_rollback);
    BRANNOCK_LAZY_FUNCTION(mysql_send_query);
    BRANNOCK_LAZY_FUNCTION(mysql_sqlstate);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_affected_rows);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_attr_set);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_bind_param);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_bind_result);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_close);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_data_seek);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_errno);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_error);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_execute);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_fetch);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_fetch_column);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_free_result);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_init);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_insert_id);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_more_results);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_next_result);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_num_rows);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_param_count);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_prepare);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_result_metadata);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_send_long_data);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_sqlstate);
    BRANNOCK_LAZY_FUNCTION(mysql_stmt_store_result);
    BRANNOCK_LAZY_FUNCTION(mysql_store_result);
    // Before any thread's first connection, which would otherwise set the library up unguarded.
    int initialised = mysql_server_init(0, nullptr, nullptr);
};

/** The connector, its library opened on the first call; throws DatabaseError when it cannot be. */
const Connector& connector();

} // namespace data
