"""The search provider's files laid out for a session as an install lays them out: the bus's
service file that starts it, GNOME Shell's provider file and KRunner's runner file, made
from the source's templates."""
import os

from desktop import APP_ID
from session import SOURCE_DIR, install_template

BUS_NAME = f"{APP_ID}.SearchProvider"
OBJECT_PATH = "/" + BUS_NAME.replace(".", "/")
TEMPLATES = os.path.join(SOURCE_DIR, "provider", "resources")
# Each template and where an install puts what it makes, under share/.
FILES = (("search-provider.service.in", f"dbus-1/services/{BUS_NAME}.service"),
         ("search-provider.ini.in", f"gnome-shell/search-providers/{APP_ID}.search-provider.ini"),
         ("krunner-runner.desktop.in", f"krunner/dbusplugins/{APP_ID}.krunner.desktop"))


def install_provider(share, provider):
    """Lays the files out under share, the bus's starting the program provider."""
    values = {"PONDERMILL_APP_ID": APP_ID, "PONDERMILL_SEARCH_PROVIDER_ID": BUS_NAME,
              "PONDERMILL_SEARCH_PROVIDER_PATH": OBJECT_PATH}
    for template, target in FILES:
        install_template(os.path.join(TEMPLATES, template), os.path.join(share, target), values, provider)
