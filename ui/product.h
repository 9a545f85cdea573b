// Parrotine's name, version and address, kept in one place.
#ifndef PARROTINE_UI_PRODUCT_H
#define PARROTINE_UI_PRODUCT_H

#define PRODUCT_NAME "Parrotine"
#define PRODUCT_VERSION "1.1"
#define PRODUCT_WEB_SITE "https://parrotine.example/"

#endif // PARROTINE_UI_PRODUCT_H
