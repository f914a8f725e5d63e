/*
 * Builds the login context from the shared data module and wires the services onto it. The user
 * table gets its connection, messages and hooks, and the connector holds the database operations
 * until destruction.
 */
#include "LoginServices.h"

#include "Clock.h"
#include "DatabaseConnector.h"
#include "TFSDM.h"
#include "UserTableHooks.h"

// Initialization follows the member declarations: hasher_ precedes context_, which holds a
// reference to it, and each service after that takes context_.
LoginServices::LoginServices(TFSDM& sdm, PasswordHashCost cost)
    : sdm_(sdm), hasher_(cost), context_{sdm,
                                            sdm.DB(),
                                            sdm.DBSetup(),
                                            sdm.Statements(),
                                            sdm.Settings(),
                                            sdm.Messages(),
                                            sdm.Schema(),
                                            sdm.Connector(),
                                            sdm.Home(),
                                            sdm.Profile(),
                                            Clock::current(),
                                            hasher_,
                                            sdm.CurrentUser},
      rights_(context_), passwords_(context_), status_(context_),
      userLogin_(context_, rights_, status_, users_), databases_(context_, passwords_, status_) {
    users_.SetConnection(&sdm.DB());
    users_.SetMessages(&sdm.Messages());
    UserTableHooks::Install(users_, context_);
    sdm.Connector().setDatabaseOperations(&databases_);
}

LoginServices::~LoginServices() {
    // Unregistering keeps the connector from calling databases_ after it is destroyed.
    sdm_.Connector().setDatabaseOperations(nullptr);
}
