// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Application.h"

//! The application object.
class App : public fw::Application
{
    Q_OBJECT
public:
    App();

    void Event_Open() override;
    virtual bool _CheckforUpdateCheckNow_Action();
    virtual bool _HelpShow_Action();
    virtual bool _FilePrint_Action();
    virtual bool _MaintenanceShowMaintenance_Action();
    //! Makes the overlay at the available screen area and shows it.
    virtual void CreateWindow();
    virtual void Constructor() { }
};

//! The one application object.
class App* App();
