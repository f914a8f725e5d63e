#include "LoginServices.h"

#include "Clock.h"
#include "DatabaseConnector.h"
#include "TFSDM.h"
#include "UserTableHooks.h"

LoginServices::LoginServices(TFSDM& sdm, PasswordHashCost cost)
    : m_sdm(sdm), m_hasher(cost), m_context{sdm,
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
                                            m_hasher,
                                            sdm.CurrentUser},
      m_rights(m_context), m_passwords(m_context), m_status(m_context),
      m_userLogin(m_context, m_rights, m_status, m_users), m_databases(m_context, m_passwords, m_status) {
    m_users.SetConnection(&sdm.DB());
    m_users.SetMessages(&sdm.Messages());
    UserTableHooks::Install(m_users, m_context);
    sdm.Connector().setDatabaseOperations(&m_databases);
}

LoginServices::~LoginServices() {
    m_sdm.Connector().setDatabaseOperations(nullptr);
}
